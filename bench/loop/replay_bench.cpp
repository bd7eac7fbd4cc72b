// The per-frame replay ("replayeveryframe") of a long pad recording over the
// game's start objects, as the program runs it: the cost per step that a
// user checking a recording waits for. Run from the build directory, which
// holds the Python home "pyt" and data/.
#include "core/game_record.hpp"
#include "core/globals.hpp"
#include "core/settings.hpp"
#include "core/timer.hpp"
#include "core/world.hpp"
#include "loop/draw_thread.hpp"
#include "loop/kbd.hpp"
#include "loop/recording_archive.hpp"
#include "loop/recording_io.hpp"
#include "loop/start_objects.hpp"
#include "objects/enemy.hpp"
#include "script/pyfunctions.hpp"
#include "tools/pad_recording.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>

namespace {

char program_name[] = "loop_bench";
char* program_argv[] = {program_name, nullptr};

void start_services() {
    static bool started = false;
    if (started)
        return;
    pyf::init(1, program_argv);
    the_timer = new timer;
    the_kbd = new kbd;
    the_settings.width = 960;
    the_settings.height = 544;
    the_settings.playbackmode = replayeveryframe;
    started = true;
}

// What one replay needs besides the services: the recording's stream and
// archive, the start world with its objects and the main loop.
struct replay_run {
    std::stringbuf file;
    recording_iarchive archive;
    // Read before the objects are built: the rate sets their timers.
    bool const has_rate;
    world start{0};
    start_objects objects;
    draw_thread loop{false};

    explicit replay_run(std::string const& data)
        : file(data), archive(file), has_rate(read_game_record(archive, the_game)), objects(start, false) {
        the_settings.iarchive = &archive;
    }
    ~replay_run() {
        // The last world; its copies leave the mediator with it.
        world::reclaim(the_game.window.back());
        the_game.window.clear();
        the_settings.iarchive = nullptr;
    }
};

// Moves every step and a shot every 10 steps; each iteration replays the
// whole recording from a fresh start world.
void per_frame_replay(benchmark::State& state) {
    long const steps = state.range(0);
    start_services();
    std::stringbuf sb;
    write_pad_recording(sb, steps, 10);
    std::string const data = sb.str();
    for (auto _ : state) {
        state.PauseTiming();
        enemy::next_seed = 0;
        auto run = std::make_unique<replay_run>(data);
        state.ResumeTiming();

        run->loop.run(run->start);

        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    state.counters["steps_per_s"] =
        benchmark::Counter(static_cast<double>(steps * state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(per_frame_replay)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
