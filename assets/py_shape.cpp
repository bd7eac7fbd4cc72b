/*
 * Checks a script result's exact Python type before Boost.Python extracts it, so a mismatch raises
 * TypeError and not a silent conversion.
 */
#include "assets/py_shape.hpp"

namespace py_shape {

namespace {

// Boost.Python's own message for an object of the wrong type.
[[noreturn]] void wrong_type(char const* expected, boost::python::object const& o) {
    PyErr_Format(PyExc_TypeError,
                 "Expecting an object of type %s; got an object of type %s instead", expected,
                 Py_TYPE(o.ptr())->tp_name);
    boost::python::throw_error_already_set();
    // throw_error_already_set already throws; this line only keeps the [[noreturn]] promise
    // visible inside the function.
    throw boost::python::error_already_set(); // not reached
}

} // namespace

boost::python::list as_list(boost::python::object const& o) {
    // PyList_Check also accepts subclasses of list.
    if (!PyList_Check(o.ptr()))
        wrong_type("list", o);
    return boost::python::extract<boost::python::list>(o)();
}

boost::python::tuple as_tuple(boost::python::object const& o) {
    if (!PyTuple_Check(o.ptr()))
        wrong_type("tuple", o);
    return boost::python::extract<boost::python::tuple>(o)();
}

} // namespace py_shape
