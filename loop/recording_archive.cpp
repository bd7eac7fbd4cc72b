/*
 * Bends Boost's binary archives to the older recording layout: versions go out as one byte and
 * collection counts as four, the input is told it reads library version 5, strings come in through
 * a bounded buffer and tracking flags through a byte. The explicit instantiations at the end
 * compile Boost's archive templates for these two classes.
 */
#include "loop/recording_archive.hpp"

#include <boost/archive/impl/archive_serializer_map.ipp>
#include <boost/archive/impl/basic_binary_iarchive.ipp>
#include <boost/archive/impl/basic_binary_iprimitive.ipp>
#include <boost/archive/impl/basic_binary_oarchive.ipp>
#include <boost/archive/impl/basic_binary_oprimitive.ipp>

#include <algorithm>
#include <cstdint>

namespace {
// no_header leaves out Boost's signature and version preamble; no_codecvt leaves the stream's
// locale alone.
unsigned const flags = boost::archive::no_header | boost::archive::no_codecvt;
// The newest library version whose binary input stores 1-byte class versions,
// 4-byte collection counts and item versions.
boost::archive::library_version_type const stored_layout(5);
// Bytes read per pass: a 10000-byte string takes three, of 4096, 4096 and 1808.
std::size_t const string_piece = 4096;
} // namespace

recording_oarchive::recording_oarchive(std::streambuf& sb) : base(sb, flags) {}

bool recording_oarchive::flush() { return m_sb.pubsync() != -1; }

void recording_oarchive::save_override(boost::archive::version_type const& t) {
    // One byte, as the stored layout has it; only the low 8 bits are kept.
    std::uint8_t const x = static_cast<std::uint8_t>(t);
    *this << x;
}

void recording_oarchive::save_override(boost::serialization::collection_size_type const& t) {
    // Four bytes, whatever the width of size_t.
    std::uint32_t const x = static_cast<std::uint32_t>(t);
    *this << x;
}

recording_iarchive::recording_iarchive(std::streambuf& sb) : base(sb, flags) {
    set_library_version(stored_layout);
}

void recording_iarchive::load(std::string& s) {
    std::size_t length = 0;
    // The length arrives at the width of size_t, as the stored layout writes it.
    load(length);
    // Cleared first, so a string of length 0 loads as empty.
    s.clear();
    char piece[string_piece];
    while (length > 0) {
        std::size_t const n = std::min(length, string_piece);
        load_binary(piece, n);
        s.append(piece, n);
        length -= n;
    }
}

void recording_iarchive::load_override(boost::archive::tracking_type& t) {
    std::uint8_t x = 0;
    *this >> x;
    t = boost::archive::tracking_type(x != 0);
}

// Boost compiles its archive templates only for its own archives.
namespace boost {
namespace archive {
template class basic_binary_oprimitive<recording_oarchive, char, std::char_traits<char>>;
template class basic_binary_oarchive<recording_oarchive>;
template class binary_oarchive_impl<recording_oarchive, char, std::char_traits<char>>;
template class detail::archive_serializer_map<recording_oarchive>;
template class basic_binary_iprimitive<recording_iarchive, char, std::char_traits<char>>;
template class basic_binary_iarchive<recording_iarchive>;
template class binary_iarchive_impl<recording_iarchive, char, std::char_traits<char>>;
template class detail::archive_serializer_map<recording_iarchive>;
} // namespace archive
} // namespace boost
