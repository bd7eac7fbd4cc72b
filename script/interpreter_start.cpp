#include "script/interpreter_start.hpp"

#include "core/fatal_exit.hpp"
#include "script/program_module.hpp"

#include <Python.h>

#include <cstdlib>

namespace {

bool starting = false;

void end_a_failed_start() {
    if (starting)
        fatal_exit(-1);
}

} // namespace

// Py_Initialize ends a failed start with exit(1). The configuration API would
// hand the failure back, but only from a configuration of its own: the one
// Py_Initialize uses (no locale coercion nor UTF-8 mode, the legacy flags) is
// not public, and every field of sys.flags, sys.path and the stdio set-up
// would have to be rebuilt by hand. So the standard start stays, and the exit
// it takes on a failure is turned into the program's own.
void start_interpreter() {
    register_program_module();
    std::atexit(end_a_failed_start);
    starting = true;
    Py_Initialize();
    starting = false;
}
