#pragma once
#include <boost/archive/binary_iarchive_impl.hpp>
#include <boost/archive/binary_oarchive_impl.hpp>
#include <boost/serialization/collection_size_type.hpp>

#include <iosfwd>
#include <streambuf>
#include <string>

// The recording's archives: Boost's binary archives in the older layout that
// stored recordings use, with no header: a class preamble of a tracking byte
// and a version byte, 4-byte collection counts and item versions, and string
// lengths of the platform's size type. Boost 1.74's stock binary_oarchive
// writes 4-byte versions and size_t counts instead, so the version and the
// collection size are written here; the input reads that older layout when its
// library version says so.

class recording_oarchive
    : public boost::archive::binary_oarchive_impl<recording_oarchive, char, std::char_traits<char>> {
    using base = boost::archive::binary_oarchive_impl<recording_oarchive, char, std::char_traits<char>>;
    friend class boost::archive::detail::interface_oarchive<recording_oarchive>;
    friend class boost::archive::basic_binary_oarchive<recording_oarchive>;
    friend class boost::archive::save_access;

public:
    // Without header and without codecvt, bytes as they lie in memory.
    explicit recording_oarchive(std::streambuf& sb);

    // Hands what the stream buffers on to its file; false when that fails.
    bool flush();

private:
    template <class T> void save_override(T& t) { base::save_override(t); }
    void save_override(boost::archive::version_type const& t);
    void save_override(boost::serialization::collection_size_type const& t);
};

class recording_iarchive
    : public boost::archive::binary_iarchive_impl<recording_iarchive, char, std::char_traits<char>> {
    using base = boost::archive::binary_iarchive_impl<recording_iarchive, char, std::char_traits<char>>;
    using primitive = boost::archive::basic_binary_iprimitive<recording_iarchive, char, std::char_traits<char>>;
    friend class boost::archive::detail::interface_iarchive<recording_iarchive>;
    friend class boost::archive::basic_binary_iarchive<recording_iarchive>;
    friend class boost::archive::load_access;

public:
    // Without header and without codecvt; reads the layout of library version 5.
    explicit recording_iarchive(std::streambuf& sb);

    using primitive::load;
    // A stored length is trusted only as far as the data behind it goes: the
    // text is read in bounded pieces, so a corrupt length ends in a stream
    // error instead of one huge allocation.
    void load(std::string& s);

private:
    template <class T> void load_override(T& t) { base::load_override(t); }
    // Any byte but 0 means tracked; a raw read into bool would be undefined.
    void load_override(boost::archive::tracking_type& t);
};
