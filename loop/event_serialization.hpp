#pragma once
// The payload rules of the recording: after its kind, each event stores the
// payload its kind carries. Include this where events meet an archive.
#include "core/event.hpp"
#include "core/fatal_exit.hpp"

#include <boost/serialization/string.hpp>

#include <iostream>
#include <string>

namespace ev {

// How a kind appears in the recording's messages: its name between double
// quotes, or its number when it has no name.
inline std::string quoted_kind(int kind) {
    char const* name = kind_name(kind);
    return '"' + (name ? std::string(name) : std::to_string(kind)) + '"';
}


template <class Archive> void event::save(Archive& ar, unsigned int /*version*/) const {
    ar << kind;
    switch (payload_of(kind)) {
    case payload_type::move:
        ar << boost::any_cast<event_move const&>(payload);
        break;
    case payload_type::text:
        ar << boost::any_cast<std::string const&>(payload);
        break;
    case payload_type::number:
        ar << boost::any_cast<int const&>(payload);
        break;
    case payload_type::none:
        // The kind stays in the file, so a replay stops here.
        std::cout << quoted_kind(kind) << " not found during save\n";
        break;
    }
}

template <class Archive> void event::load(Archive& ar, unsigned int /*version*/) {
    ar >> kind;
    switch (payload_of(kind)) {
    case payload_type::move: {
        event_move m{};
        ar >> m;
        payload = m;
        break;
    }
    case payload_type::text: {
        std::string s;
        ar >> s;
        payload = std::move(s);
        break;
    }
    case payload_type::number: {
        int n = 0;
        ar >> n;
        payload = n;
        break;
    }
    case payload_type::none:
        // Nothing tells how long its payload is, so nothing after it can be read.
        fatal_report(std::cout, quoted_kind(kind) + " not found during load, bailing out\n");
    }
}

} // namespace ev
