/*
 * Helpers for tests of the embedded Python scripts: evaluating an expression into a C++ value,
 * naming the exception an expression raises, capturing what reaches file descriptor 2, and making
 * scratch directories and files. raised calls the Python function defined by helpers, so that text
 * must be executed before raised is used.
 */
#include "tests/script/python_test_support.hpp"

#include "script/pyfunctions.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

namespace test_support {

std::vector<std::string> program_argv;

char const helpers[] = R"(
def raised(f):
    try:
        f()
    except Exception as e:
        kind = type(e)
        if kind.__module__ == 'builtins':
            return kind.__name__
        return kind.__module__ + '.' + kind.__name__
    return ''
)";

namespace {

// Errors from a failing flush are cleared so that none is left pending for later calls.
void flush_python_stderr() {
    PyObject* err = PySys_GetObject("stderr");  // borrowed
    if (err) {
        PyObject* r = PyObject_CallMethod(err, "flush", nullptr);
        Py_XDECREF(r);
        PyErr_Clear();
    }
}

}  // namespace

std::string captured_stderr(std::function<void()> const& f) {
    // Buffers are flushed before fd 2 is swapped, so earlier text stays out of the capture, and
    // again after f, so all of f's text lands in the temporary file.
    flush_python_stderr();
    std::fflush(stderr);
    std::FILE* tmp = std::tmpfile();
    int saved = dup(2);
    dup2(fileno(tmp), 2);
    f();
    flush_python_stderr();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::string text;
    std::rewind(tmp);
    for (int c; (c = std::fgetc(tmp)) != EOF;) {
        text += static_cast<char>(c);
    }
    std::fclose(tmp);
    return text;
}

std::string raised(std::string const& expression) {
    // The lambda keeps the expression unevaluated until the helper's try block runs it.
    return boost::python::extract<std::string>(pyf::eval("raised(lambda: " + expression + ")"));
}

scratch_dir::scratch_dir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "script-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot make a scratch directory");
    }
    path_ = pattern;
}

scratch_dir::~scratch_dir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void write_file(std::string const& path, std::string const& contents) {
    std::ofstream out(path, std::ios::binary);
    out << contents;
}

template <class T>
T py(std::string const& expression) {
    return boost::python::extract<T>(pyf::eval(expression));
}

// Only these four types are instantiated; py with any other type fails to link.
template int py<int>(std::string const&);
template bool py<bool>(std::string const&);
template double py<double>(std::string const&);
template std::string py<std::string>(std::string const&);

}  // namespace test_support
