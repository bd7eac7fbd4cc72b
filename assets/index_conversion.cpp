/*
 * Turns an integer overflow raised while a model's script result is read into a model_error that
 * names the file; every other failure passes through unchanged.
 */
#include "assets/index_conversion.hpp"

#include "assets/model_error.hpp"

#include <boost/numeric/conversion/converter_policies.hpp>
#include <boost/python.hpp>

namespace {

// The pending Python error's text; the error is cleared.
std::string take_error_text() {
    PyObject *type = nullptr, *value = nullptr, *traceback = nullptr;
    PyErr_Fetch(&type, &value, &traceback);
    // Normalizing makes value an exception instance, so PyObject_Str gives its message text.
    PyErr_NormalizeException(&type, &value, &traceback);
    std::string text;
    if (PyObject* s = value ? PyObject_Str(value) : nullptr) {
        if (char const* utf8 = PyUnicode_AsUTF8(s))
            text = utf8;
        Py_DECREF(s);
    }
    // PyObject_Str or PyUnicode_AsUTF8 may set a new error; clearing it leaves no error pending
    // once model_error is thrown.
    PyErr_Clear();
    Py_XDECREF(type);
    Py_XDECREF(value);
    Py_XDECREF(traceback);
    return text;
}

} // namespace

void converting_indices(std::string const& file, std::function<void()> const& convert) {
    std::string const limit = "an index does not fit an int: ";
    try {
        convert();
    } catch (boost::numeric::bad_numeric_cast const& e) {
        throw model_error(file, limit + e.what());
    } catch (boost::python::error_already_set const&) {
        // Any other Python error is rethrown with its error still pending.
        if (!PyErr_ExceptionMatches(PyExc_OverflowError))
            throw;
        throw model_error(file, limit + take_error_text());
    }
}
