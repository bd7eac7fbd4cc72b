#include "script/pydict.hpp"

#include "script/pyfunctions.hpp"

namespace pyf {

namespace {

void do_get_bool(bool& result, boost::python::dict d, char const* key) {
    result = boost::python::extract<bool>(d[boost::python::str(key)]);
}

}  // namespace

// extract of a dict checks the type: "Expecting an object of type dict; ..."
pydict::pydict(boost::python::object const& o) : d(boost::python::extract<boost::python::dict>(o)()) {}

int pydict::get_int(char const* key) const {
    return boost::python::extract<int>(d[boost::python::str(key)]);
}

bool pydict::get_bool(char const* key) const {
    bool result = false;
    if (boost::python::handle_exception([&] { do_get_bool(result, d, key); })) {
        err();
    }
    return result;
}

std::string pydict::get_string(char const* key) const {
    return boost::python::extract<std::string>(d[boost::python::str(key)]);
}

}  // namespace pyf
