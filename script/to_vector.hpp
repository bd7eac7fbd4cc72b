#pragma once
#include <boost/python.hpp>

#include <string>
#include <vector>

// Conversions of the scripts' lists and tuples into vectors. All of them
// append to out and catch nothing: a failure throws
// boost::python::error_already_set with the Python error pending, and the
// items converted before it stay appended.
namespace pyf {

// Each item by Boost.Python's registered conversion to T.
template <class T>
void list_to_vector(boost::python::list const& l, std::vector<T>& out);

// Each item must itself be a list of numbers.
void list_to_vector(boost::python::list const& l, std::vector<std::vector<double>>& out);

// o must be a list (a tuple is refused).
template <class T>
void to_vector(boost::python::object const& o, std::vector<T>& out);

// o must be a tuple (a list is refused).
void tuple_to_vector(boost::python::object const& o, std::vector<int>& out);

namespace detail {

// The length is read again before every item, as the sequence may change
// while items are converted.
template <class T, class Sequence>
void append_items(Sequence const& seq, std::vector<T>& out) {
    for (long i = 0; i < boost::python::len(seq); ++i) {
        out.push_back(boost::python::extract<T>(seq[i])());
    }
}

}  // namespace detail

template <class T>
void list_to_vector(boost::python::list const& l, std::vector<T>& out) {
    detail::append_items(l, out);
}

template <class T>
void to_vector(boost::python::object const& o, std::vector<T>& out) {
    // extract of a list checks the type: "Expecting an object of type list; ..."
    list_to_vector(boost::python::extract<boost::python::list>(o)(), out);
}

}  // namespace pyf

// The inner vectors one after another, each in order.
std::vector<int> flatten_vector(std::vector<std::vector<int>> const& in);
