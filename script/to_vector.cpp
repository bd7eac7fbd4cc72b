/*
 * Turns the scripts' lists and tuples into vectors and joins nested index vectors into one. Each
 * conversion appends to out and leaves the items converted before a failure in place.
 */
#include "script/to_vector.hpp"

namespace pyf {

// A row is moved into out only once all its numbers have converted, so a failure partway through a
// row leaves only whole rows behind.
void list_to_vector(boost::python::list const& l, std::vector<std::vector<double>>& out) {
    for (long i = 0; i < boost::python::len(l); ++i) {
        std::vector<double> inner;
        to_vector(l[i], inner);
        out.push_back(std::move(inner));
    }
}

void tuple_to_vector(boost::python::object const& o, std::vector<int>& out) {
    detail::append_items(boost::python::extract<boost::python::tuple>(o)(), out);
}

}  // namespace pyf

std::vector<int> flatten_vector(std::vector<std::vector<int>> const& in) {
    std::vector<int> result;
    if (in.empty()) {
        return result;
    }
    // Exact for triangle lists, whose inner vectors all hold three indices.
    result.reserve(in.front().size() * in.size());
    for (auto const& inner : in) {
        result.insert(result.end(), inner.begin(), inner.end());
    }
    return result;
}
