#include "script/pydict.hpp"

#include "script/pyfunctions.hpp"

namespace pyf {

namespace {

void do_get_bool(bool& result, boost::python::dict d, char const* key) {
    result = boost::python::extract<bool>(d[boost::python::str(key)]);
}

// The file system encoding with surrogateescape, as the interpreter decoded
// the command line.
std::string fs_bytes(boost::python::object const& text) {
    boost::python::handle<> bytes(PyUnicode_EncodeFSDefault(text.ptr()));
    return std::string(PyBytes_AS_STRING(bytes.get()), PyBytes_GET_SIZE(bytes.get()));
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

std::string pydict::get_fs_string(char const* key) const {
    boost::python::object value = d[boost::python::str(key)];
    if (PyUnicode_Check(value.ptr()))
        return fs_bytes(value);
    return boost::python::extract<std::string>(value);
}

}  // namespace pyf
