#pragma once

// Starts the interpreter with its standard start-up (Py_Initialize). A start
// that fails ends the process with -1 (255) after the interpreter's own
// report, as the program's other start-up failures end, where the
// interpreter would end it with 1.
void start_interpreter();
