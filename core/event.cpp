/*
 * Names event and move kinds from tables indexed by the kind, maps each kind to the payload type
 * it carries, and prints an event as its name, a space and its payload, with payload_of choosing
 * the any_cast.
 */
#include "core/event.hpp"

#include <ostream>
#include <string>

namespace ev {

// Entries must stay in the order of the kind values 0 to 13, because kind_name indexes this table
// directly by kind.
char const* const kind_names[kind_count] = {
    "all",   "move",    "cam_select", "hit",       "shoot",                 "quit",  "pause",
    "unpause", "step", "start_gui",  "draw_bounding_volumes", "state", "screenshot", "anim_info",
};

char const* const move_names[move_count] = {
    "movesideway", "moveforward", "pansideway", "lookupward", "moveup", "tilt",
};

// Any kind outside 0 to kind_count - 1 gives null; kind 14, for example, has no name, and
// write_name turns that into a bad stream.
char const* kind_name(int kind) {
    return kind >= 0 && kind < kind_count ? kind_names[kind] : nullptr;
}

char const* move_name(int kind) {
    return kind >= 0 && kind < move_count ? move_names[kind] : nullptr;
}

payload_type payload_of(int kind) {
    switch (kind) {
    case move:
        return payload_type::move;
    case cam_select:
    case shoot:
    case quit:
    case pause:
    case unpause:
    case screenshot:
        return payload_type::text;
    case hit:
        return payload_type::number;
    // Covers all, step, start_gui, draw_bounding_volumes, state and anim_info, and every unknown
    // kind.
    default:
        return payload_type::none;
    }
}

namespace {
// Writing a null text puts the stream into its bad state and writes nothing.
std::ostream& write_name(std::ostream& os, char const* name) {
    if (name)
        os << name;
    else
        os.setstate(std::ios_base::badbit);
    return os;
}
} // namespace

std::ostream& operator<<(std::ostream& os, event_move const& m) {
    return write_name(os, move_name(m.kind)) << " " << m.value;
}

std::ostream& operator<<(std::ostream& os, event const& e) {
    write_name(os, kind_name(e.kind)) << " ";
    switch (payload_of(e.kind)) {
    case payload_type::move:
        return os << boost::any_cast<event_move const&>(e.payload);
    case payload_type::text:
        return os << boost::any_cast<std::string const&>(e.payload);
    case payload_type::number:
        return os << boost::any_cast<int>(e.payload);
    case payload_type::none:
        break;
    }
    // Kinds without a payload print their name and this text, so a step event prints "step not
    // found"; for an unknown kind the stream is already bad, so nothing is written.
    return os << "not found";
}

} // namespace ev
