#include "script/pyfunctions.hpp"

#include "core/fatal_exit.hpp"
#include "core/stop_signals.hpp"
#include "script/embedded_texts.hpp"
#include "script/float_rounding.hpp"
#include "script/interpreter_start.hpp"

#include <cstdlib>
#include <iostream>
#include <vector>

namespace pyf {

// Never destroyed: a SystemExit finalizes the interpreter inside err(), and
// dropping the reference in a static destructor afterwards would touch a dead
// interpreter.
boost::python::object& main_namespace = *new boost::python::object();

namespace texts {
extern char const path[] = "import sys; sys.path.append('.')";
}

namespace {

void do_exec(char const* text) {
    boost::python::exec(boost::python::str(text), main_namespace, main_namespace);
}

void do_eval(boost::python::object& result, boost::python::str const& expression) {
    result = boost::python::eval(expression, main_namespace, main_namespace);
}

// Made inside the handled body: text that is not UTF-8 fails there, and is
// reported like any other failing expression.
void do_eval_text(boost::python::object& result, char const* expression) {
    do_eval(result, boost::python::str(expression));
}

// Whether the newest text or expression run here was an expression that
// failed.
bool eval_failed = false;

// Runs body; whatever leaves it is reported by err. True after a failure.
template <class Body>
bool run_handled(Body const& body) {
    if (boost::python::handle_exception(body)) {
        err();
        return true;
    }
    return false;
}

// sys.argv is the whole command line; PySys_SetArgv also puts the program's
// directory first on sys.path, as the interpreter's own main does. It is
// deprecated since 3.11, but the configuration API that replaces it leaves
// sys.path[0] to Py_RunMain, which an embedding program does not call.
void set_argv(int argc, char** argv) {
    std::vector<wchar_t*> wide;
    for (int i = 0; i < argc; ++i) {
        wchar_t* arg = Py_DecodeLocale(argv[i], nullptr);
        wide.push_back(arg ? arg : Py_DecodeLocale("", nullptr));
    }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    PySys_SetArgv(argc, wide.data());
#pragma GCC diagnostic pop
    for (wchar_t* arg : wide) {
        PyMem_RawFree(arg);
    }
}

// False, with the flush's error pending, when sys.<name> does not take it.
bool flush_sys_stream(char const* name) {
    PyObject* stream = PySys_GetObject(name);
    if (!stream || stream == Py_None)
        return true;
    PyObject* result = PyObject_CallMethod(stream, "flush", nullptr);
    Py_XDECREF(result);
    return result != nullptr;
}

// The interpreter's exit flushes sys.stdout and sys.stderr as well, but ends
// with 120 when that fails. Help or usage text that never got out (a full
// disk, a closed pipe) fails the run as any other failed write does: it is
// reported and the process ends with -1.
void flush_before_system_exit() {
    PyObject *type, *value, *trace;
    PyErr_Fetch(&type, &value, &trace);
    if (!flush_sys_stream("stdout") || !flush_sys_stream("stderr")) {
        PyErr_Print();
        fatal_exit(-1);
    }
    PyErr_Restore(type, value, trace);
}

}  // namespace

void init(int argc, char** argv) {
    // Replaces an inherited value: the standard library is always pyt's.
    setenv("PYTHONHOME", "pyt", 1);
    // Before any thread that steps exists: the threads started later inherit
    // the setting, so the interpreter's floats and the platform's libm round
    // alike on every thread, as on x86-64.
    round_floats_as_doubles();
    start_interpreter();
    set_argv(argc, argv);

    boost::python::object main_module = boost::python::import("__main__");
    main_namespace = main_module.attr("__dict__");

    for (char const* text : {texts::path, texts::misc, texts::misfit, texts::math3d,
                             texts::model_conv, texts::landgen}) {
        exec(text);
    }
}

void exec(char const* text) {
    run_handled([text] { do_exec(text); });
    eval_failed = false;
}

boost::python::object eval(boost::python::str const& expression) {
    boost::python::object result;
    eval_failed = run_handled([&] { do_eval(result, expression); });
    return result;
}

boost::python::object eval(std::string const& expression) {
    boost::python::object result;
    eval_failed = run_handled([&] { do_eval_text(result, expression.c_str()); });
    return result;
}

void err() {
    // Before the report, which a full output may hold up. In this program
    // every report here comes before the end of the run: a failed text
    // leaves undefined what a later expression needs, a failed expression
    // ends the run, the options always hold the keys asked for, and a
    // SystemExit is the interpreter's exit.
    stop_signals::run_ending();
    if (PyErr_Occurred()) {
        if (PyErr_ExceptionMatches(PyExc_SystemExit))
            flush_before_system_exit();
        // Does not return for a SystemExit: it ends the process with its code.
        PyErr_Print();
        return;
    }
    // Every caller follows a failure caught by handle_exception, which always
    // leaves an error pending, so this line is a fallback.
    std::cerr << "pyfunctions(20): A C++ exception was thrown for which there was no "
                 "exception translator registered. in function 'void pyf::err()'"
              << std::endl;
}

bool last_eval_failed() { return eval_failed; }

bool error_pending() { return Py_IsInitialized() && PyGILState_Check() && PyErr_Occurred(); }

}  // namespace pyf
