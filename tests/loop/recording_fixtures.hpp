#pragma once
#include "core/event.hpp"
#include "loop/recording_archive.hpp"

#include <initializer_list>
#include <list>
#include <sstream>
#include <string>
#include <vector>

// Small builders for recordings held in memory.
namespace fixtures {

inline ev::event move_event(int kind, double amount) { return ev::event(ev::move, ev::event_move{kind, amount}); }
inline ev::event text_event(int kind, std::string text) { return ev::event(kind, std::move(text)); }
inline ev::event hit_event(int target) { return ev::event(ev::hit, target); }

using step = std::list<ev::event>;

// The bytes of a recording: the game record at the given rate, then the steps.
std::string recording(int fps, std::vector<step> const& steps);

inline std::string bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values)
        s.push_back(static_cast<char>(v));
    return s;
}

inline std::string le32(std::uint32_t v) { return bytes({int(v & 0xff), int(v >> 8 & 0xff), int(v >> 16 & 0xff), int(v >> 24)}); }

inline std::string le64(std::uint64_t v) { return le32(std::uint32_t(v)) + le32(std::uint32_t(v >> 32)); }

// A string's stored length: the size type, 8 bytes in the 64-bit build and 4
// in the 32-bit one.
inline std::string le_size(std::size_t v) { return sizeof(std::size_t) == 8 ? le64(v) : le32(std::uint32_t(v)); }

// Saves a recording that a test made as a seed for the replay fuzzer.
void keep_as_seed(std::string const& name, std::string const& data);

} // namespace fixtures
