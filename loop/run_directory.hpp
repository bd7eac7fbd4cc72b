#pragma once

// The program reads its models from data/ and its Python home from pyt/ in
// the working directory. Where either is missing, one line on standard error
// says so and the process ends with -1, before the interpreter starts: on a
// missing home it would end the process with a message of its own that does
// not say why.
void require_run_directory();
