#include "tools/pad_recording.hpp"

#include "core/game_record.hpp"
#include "loop/recording_archive.hpp"
#include "loop/recording_io.hpp"

#include <string>

namespace {

// An axis value as the device reports it: a triangle wave over the signed
// 16-bit range, each axis out of phase with the others.
int axis_value(long step, int axis) {
    long const period = 400 + 50 * axis;
    long const phase = (step + 97 * axis) % period;
    long const half = period / 2;
    long const ramp = phase < half ? phase : period - phase;
    return static_cast<int>(ramp * 65535 / half - 32768);
}

} // namespace

std::list<ev::event> pad_recording_step(long step, long shot_every) {
    std::list<ev::event> events;
    for (int k = ev::movesideway; k <= ev::lookupward; ++k)
        events.emplace_back(ev::move, ev::event_move{k, axis_value(step, k) / 32767.0});
    if (shot_every > 0 && step % shot_every == 0)
        events.emplace_back(ev::shoot, std::string());
    return events;
}

void write_pad_recording(std::streambuf& sb, long steps, long shot_every) {
    recording_oarchive archive(sb);
    _game game;
    write_game_record(archive, game);
    for (long step = 0; step < steps; ++step)
        write_step_list(archive, pad_recording_step(step, shot_every));
}
