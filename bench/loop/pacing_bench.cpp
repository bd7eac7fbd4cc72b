// How long a threaded replay of 10 steps takes when its third step stalls
// for five periods: the steps the stall delays are made up back to back, so
// the run stays near its 11 periods (220 ms) and the last step runs on time.
// late_us is how far the last step ran after it was due. Each run is a
// child process, so that the loops' globals start afresh.
#include "core/animated_entity.hpp"
#include "core/game_record.hpp"
#include "core/globals.hpp"
#include "core/settings.hpp"
#include "core/timer.hpp"
#include "core/world.hpp"
#include "loop/draw_thread.hpp"
#include "loop/kbd.hpp"
#include "loop/recording_archive.hpp"
#include "loop/recording_io.hpp"
#include "tests/support/child_process.hpp"

#include <benchmark/benchmark.h>

#include <iostream>
#include <sstream>
#include <string>

namespace {

int const recorded_steps = 10;
usec const period_us = 20000;

std::string empty_steps() {
    std::stringbuf file;
    {
        recording_oarchive oa(file);
        write_game_record(oa, the_game);
        for (int i = 0; i < recorded_steps; ++i)
            write_step_list(oa, {});
    }
    return file.str();
}

// Stalls the simulation thread in its third step; notes when the last ran.
struct stalling : animated_entity {
    usec const& start;
    usec& last_step_at;
    int steps = 0;
    stalling(usec const& start, usec& last_step_at)
        : entity(anim_state(), "stalling"), start(start), last_step_at(last_step_at) {}
    void add_to(world& w) override {
        w.add(static_cast<entity*>(this));
        w.add(static_cast<animated_entity*>(this));
    }
    animated_entity* animate() override {
        auto* c = new stalling(*this);
        c->steps = steps + 1;
        last_step_at = the_timer->elapsed() - start;
        if (c->steps == 3)
            the_timer->sleep(5 * period_us);
        return c;
    }
};

usec late_us_of_one_replay(std::string const& data) {
    child_result const r = run_in_child([&] {
        the_timer = new timer;
        the_kbd = new kbd;
        the_settings.playbackmode = replay;
        std::stringbuf file(data);
        the_settings.iarchive = new recording_iarchive(file);
        read_game_record(*the_settings.iarchive, the_game);
        usec start = 0;
        usec last_step_at = 0;
        world w(0);
        stalling s(start, last_step_at);
        s.add_to(w);
        draw_thread loop(false);
        start = the_timer->elapsed();
        loop.run(w);
        // The pass that meets the end of the data is due one period after the last step.
        std::cout << "late " << last_step_at - (recorded_steps + 1) * period_us << "\n";
    });
    std::string::size_type const at = r.out.rfind("late ");
    return r.status == 0 && at != std::string::npos ? std::stoll(r.out.substr(at + 5)) : -1;
}

void BM_ReplayWithAStall(benchmark::State& state) {
    std::string const data = empty_steps();
    usec late_us = 0;
    for (auto _ : state)
        late_us = late_us_of_one_replay(data);
    state.counters["late_us"] = static_cast<double>(late_us);
}

BENCHMARK(BM_ReplayWithAStall)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
