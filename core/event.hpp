#pragma once
#include <boost/any.hpp>
#include <boost/serialization/split_member.hpp>

#include <iosfwd>

namespace ev {

using event_kind = int;
enum : event_kind {
    all = 0,
    move = 1,
    cam_select = 2,
    hit = 3,
    shoot = 4,
    quit = 5,
    pause = 6,
    unpause = 7,
    step = 8,
    start_gui = 9,
    draw_bounding_volumes = 10,
    state = 11,
    screenshot = 12,
    anim_info = 13,
};
int const kind_count = 14;

using move_kind = int;
enum : move_kind {
    movesideway = 0,
    moveforward = 1,
    pansideway = 2,
    lookupward = 3,
    moveup = 4,
    tilt = 5,
};
int const move_count = 6;

extern char const* const kind_names[kind_count];
extern char const* const move_names[move_count];

// What an event of a kind carries: an event_move, a std::string, an int or
// nothing. Handlers, the printer and the recording all follow it.
enum class payload_type { none, move, text, number };
payload_type payload_of(int kind);

// The name of a kind or move kind, or null when it has none.
char const* kind_name(int kind);
char const* move_name(int kind);

struct event_move {
    int kind;
    double value;

    template <class Archive> void serialize(Archive& ar, unsigned int /*version*/) {
        ar & kind;
        ar & value;
    }
};

// A kind and its payload: an event_move for "move", an int for "hit", a
// std::string for "cam_select", "shoot", "quit", "pause", "unpause" and
// "screenshot", nothing for the rest.
class event {
public:
    int kind;
    boost::any payload;

    event() : kind(0) {}
    event(int kind, boost::any payload) : kind(kind), payload(std::move(payload)) {}
    event(event const&) = default;
    event(event&&) = default;
    event& operator=(event const&) = default;
    virtual ~event() = default;

    // The recording's payload rules; the archives come with the recording.
    template <class Archive> void save(Archive& ar, unsigned int version) const;
    template <class Archive> void load(Archive& ar, unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()
};

// A name without a table entry leaves the stream bad; a payload of the wrong
// type throws boost::bad_any_cast.
std::ostream& operator<<(std::ostream& os, event_move const& m);
std::ostream& operator<<(std::ostream& os, event const& e);

} // namespace ev
