#pragma once
// The one place where the program meets the embedded Python interpreter.
// Everything here runs on the main thread only; the interpreter's thread
// support is never started.
#include <boost/python.hpp>

#include "script/pydict.hpp"
#include "script/to_vector.hpp"

#include <string>

namespace pyf {

// The __main__ dictionary once init has run (None before): the globals and
// locals of every text and expression, so all scripts share one namespace.
extern boost::python::object& main_namespace;

// Sets PYTHONHOME to "pyt", starts the interpreter with the command line and
// runs the built-in texts in order; a failing text is reported and the next
// one runs. Called once, before anything else here.
void init(int argc, char** argv);

// Runs Python statements in main_namespace; a failure is reported by err.
void exec(char const* text);

// Evaluates one expression in main_namespace: its value, or None after a
// failure, which err reports.
boost::python::object eval(boost::python::str const& expression);
// The text is taken up to its first NUL.
boost::python::object eval(std::string const& expression);

// Prints the pending Python error (a SystemExit ends the process with its
// code, or with -1 when sys.stdout or sys.stderr cannot be flushed), or a
// fixed line when none is pending. The run is marked as ending first
// (stop_signals::run_ending): in this program every such report comes before
// the end of the run.
void err();

// Whether the newest text or expression that exec or eval ran was an
// expression that failed: the None it gave stands for an error that err has
// reported, so what fails on that None adds nothing to the report.
bool last_eval_failed();

// Whether a Python error is pending for the calling thread: only the thread
// that holds the interpreter has one; the others never entered it.
bool error_pending();

}  // namespace pyf
