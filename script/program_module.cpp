#include "script/program_module.hpp"

#include "core/stop_signals.hpp"

#include <boost/python.hpp>

// run_ending(): the options parser is about to write the help or a usage
// error and end the run; a stop signal while that text waits on a full
// output then ends the process at once.
BOOST_PYTHON_MODULE(program) { boost::python::def("run_ending", stop_signals::run_ending); }

void register_program_module() { PyImport_AppendInittab("program", PyInit_program); }
