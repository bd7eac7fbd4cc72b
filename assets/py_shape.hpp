#pragma once
#include <boost/python.hpp>

// The script results are read by their exact Python shape: a list is never
// taken for a tuple nor the reverse. A wrong shape leaves Python's TypeError
// pending and throws boost::python::error_already_set.
namespace py_shape {

boost::python::list as_list(boost::python::object const& o);
boost::python::tuple as_tuple(boost::python::object const& o);

} // namespace py_shape
