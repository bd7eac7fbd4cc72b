// The per-frame modes over the game's start objects, as the program runs
// them: the replay ("replayeveryframe") of a long pad recording, the cost per
// step that a user checking a recording waits for, and the recording
// ("single_thread") of as many steps of the same input into a file, the cost
// per recorded step. Run from the build directory, which holds the Python
// home "pyt" and data/.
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

#include <cstdio>
#include <filesystem>
#include <fstream>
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

// Each iteration times the main loop of a fresh run alone: building the run
// (its start world and objects) and tearing it down are not counted.
template <class Run, class... Arguments>
void time_main_loops(benchmark::State& state, Arguments const&... arguments) {
    for (auto _ : state) {
        state.PauseTiming();
        enemy::next_seed = 0;
        auto run = std::make_unique<Run>(arguments...);
        state.ResumeTiming();

        run->loop.run(run->start);

        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
}

// Moves every step and a shot every 10 steps; each iteration replays the
// whole recording from a fresh start world.
void per_frame_replay(benchmark::State& state) {
    long const steps = state.range(0);
    start_services();
    the_settings.playbackmode = replayeveryframe;
    std::stringbuf sb;
    write_pad_recording(sb, steps, 10);
    std::string const data = sb.str();
    time_main_loops<replay_run>(state, data);
    state.counters["steps_per_s"] =
        benchmark::Counter(static_cast<double>(steps * state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(per_frame_replay)->Arg(100000)->Unit(benchmark::kMillisecond);

// Stands in for the pad, which needs a device: each poll makes the pad
// recording's events of its step, as the pad's poll would, adding each to
// the step's list and posting it; the last step's poll also posts the quit.
class pad_like_input : public kbd {
public:
    explicit pad_like_input(long steps) : steps_(steps) {}

    void poll(std::list<ev::event>& out) override {
        for (ev::event const& e : pad_recording_step(polled_, 10)) {
            out.push_back(e);
            the_game.mediator.post(new ev::event(e));
        }
        if (++polled_ == steps_)
            the_game.mediator.post(new ev::event(ev::quit, std::string("recorded")));
    }

private:
    long const steps_;
    long polled_ = 0;
};

// What one recording run needs besides the services: its file, archive and
// input, the start world with its objects and the main loop.
struct record_run {
    std::ofstream file;
    recording_oarchive archive;
    pad_like_input input;
    kbd* const keyboard = the_kbd;
    world start{0};
    start_objects objects;
    draw_thread loop{false};

    record_run(std::string const& name, long steps)
        : file(name, std::ios::out | std::ios::binary | std::ios::trunc), archive(*file.rdbuf()), input(steps),
          objects(start, false) {
        write_game_record(archive, the_game);
        the_settings.oarchive = &archive;
        the_kbd = &input;
    }
    ~record_run() {
        world::reclaim(the_game.window.back());
        the_game.window.clear();
        the_settings.oarchive = nullptr;
        the_kbd = keyboard;
    }
};

// Records into a real file, so that whatever reaches the kernel costs what
// it costs a user; each iteration records the given number of steps from a
// fresh start world.
void per_frame_record(benchmark::State& state) {
    long const steps = state.range(0);
    start_services();
    the_settings.playbackmode = single_thread;
    std::string const name = (std::filesystem::temp_directory_path() / "per_frame_record.rec").string();
    time_main_loops<record_run>(state, name, steps);
    std::remove(name.c_str());
    state.counters["time_per_step"] = benchmark::Counter(static_cast<double>(steps * state.iterations()),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(per_frame_record)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
