// Writes a recording of a run with a pad held in a slowly changing position:
// the pad's four move events in every step, as its poll makes them, and a
// shot every few steps. Benchmarks and cross-build checks replay it.
//
//   make_recording FILE STEPS [SHOT_EVERY]
//
// SHOT_EVERY 0 writes move events alone, whose bytes do not depend on the
// build's size type.
#include "core/event.hpp"
#include "core/game_record.hpp"
#include "loop/recording_archive.hpp"
#include "loop/recording_io.hpp"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <list>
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

std::list<ev::event> step_events(long step, long shot_every) {
    std::list<ev::event> events;
    for (int k = ev::movesideway; k <= ev::lookupward; ++k)
        events.emplace_back(ev::move, ev::event_move{k, axis_value(step, k) / 32767.0});
    if (shot_every > 0 && step % shot_every == 0)
        events.emplace_back(ev::shoot, std::string());
    return events;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::cerr << "usage: make_recording FILE STEPS [SHOT_EVERY]\n";
        return 2;
    }
    long const steps = std::atol(argv[2]);
    long const shot_every = argc == 4 ? std::atol(argv[3]) : 10;
    std::ofstream file(argv[1], std::ios::out | std::ios::binary | std::ios::trunc);
    if (!file.good()) {
        std::cerr << "cannot write " << argv[1] << "\n";
        return 1;
    }
    recording_oarchive archive(*file.rdbuf());
    _game game;
    write_game_record(archive, game);
    for (long step = 0; step < steps; ++step)
        write_step_list(archive, step_events(step, shot_every));
    file.close();
    return file.fail() ? 1 : 0;
}
