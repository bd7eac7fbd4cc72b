#pragma once

// The program reads its models from data/ and its Python home from pyt/ in
// the working directory, the standard library from pyt/lib/python3.X. Where
// any of them is missing, one line on standard error says so and the process
// ends with -1, before the interpreter starts: without its library it would
// end the process with a dump of its path configuration that does not say
// why.
void require_run_directory();
