#pragma once
#include <boost/python.hpp>

#include <string>

namespace pyf {

// Typed lookups in a Python dictionary. d is the caller's dictionary itself,
// not a copy, so later changes to it show through.
// Virtual by the system's convention; deliberately no virtual destructor.
class pydict {
public:
    // Throws boost::python::error_already_set, TypeError pending, when o is
    // not a dict.
    explicit pydict(boost::python::object const& o);

    // Both throw boost::python::error_already_set with the KeyError or
    // TypeError still pending.
    virtual int get_int(char const* key) const;
    // Reports a failure through pyf::err and yields false.
    virtual bool get_bool(char const* key) const;
    virtual std::string get_string(char const* key) const;

    // As get_string, but a str comes back as the bytes it was decoded from
    // (os.fsencode): the command line's bytes, which need not be UTF-8.
    // get_string encodes as UTF-8, which fails on the surrogate escapes that
    // stand for bytes that did not decode.
    std::string get_fs_string(char const* key) const;

    boost::python::dict d;
};

}  // namespace pyf
