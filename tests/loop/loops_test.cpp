#include "test_entities.hpp"
#include "recording_fixtures.hpp"
#include "recording_settings.hpp"

#include "core/game_record.hpp"
#include "core/globals.hpp"
#include "core/settings.hpp"
#include "core/timer.hpp"
#include "core/world.hpp"
#include "loop/anim_thread.hpp"
#include "loop/draw_thread.hpp"
#include "loop/exception_exit.hpp"
#include "loop/kbd.hpp"
#include "loop/mythread.hpp"
#include "loop/recording_archive.hpp"
#include "loop/recording_io.hpp"
#include "loop/turn_lock.hpp"
#include "loop/xbox360pad.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/recorded_gfx_files.hpp"

#include <gtest/gtest.h>

#include <boost/thread/thread.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace test_entities;

namespace {

void ensure_services() {
    if (!the_timer)
        the_timer = new timer;
    if (!the_kbd)
        the_kbd = new kbd;
}

struct paused_loop : mythread, ev::handler {
    paused_loop() : mythread(true), ev::handler({ev::step, ev::unpause, ev::quit}) {}
    void handle(ev::event const* e) override {
        if (e->kind == ev::step)
            step = true;
        else if (e->kind == ev::unpause)
            paused = false;
        else
            running = false;
    }
};

// Posts the given event from its n-th step on; as a handler would, so the
// next delivery hands it out.
struct poster : walker {
    int at;
    int kind;
    poster(int at, int kind) : entity(anim_state(), "poster"), walker(vec3(0, 0, 0), "poster"), at(at), kind(kind) {}
    animated_entity* animate() override {
        auto* c = new poster(*this);
        c->steps = steps + 1;
        if (c->steps == at)
            the_game.mediator.post(new ev::event(kind, std::string("test over")));
        std::cout << "step " << c->steps << "\n";
        return c;
    }
};

} // namespace

TEST(PauseWait, ReturnsAtOnceWhenNotPaused) {
    ensure_services();
    mythread running(false);
    EXPECT_EQ(running.pause_wait(true), 0);
}

namespace {

// Unpauses itself on the third delivery of "state", posting the next one
// from each of the first two: three passes of the main loop's wait.
struct three_pass_pause : mythread, ev::handler {
    int deliveries = 0;
    three_pass_pause() : mythread(true), ev::handler({ev::state}) {}
    void handle(ev::event const*) override {
        if (++deliveries == 3)
            paused = false;
        else
            the_game.mediator.post(new ev::event(ev::state, boost::any()));
    }
};

} // namespace

TEST(PauseWait, TheMainLoopsWaitDeliversAndAStepLetsOneIterationThrough) {
    ensure_services();
    paused_loop loop;
    the_game.mediator.post(new ev::event(ev::step, boost::any()));
    loop.pause_wait(true);
    EXPECT_TRUE(loop.paused);
    EXPECT_FALSE(loop.step);

    // The time it returns covers its passes, each ending in a 10000 us sleep.
    three_pass_pause counted;
    the_game.mediator.post(new ev::event(ev::state, boost::any()));
    EXPECT_GE(counted.pause_wait(true), 3 * 10000);
    EXPECT_EQ(counted.deliveries, 3);
}

TEST(PauseWait, AStepAskedForWhileRunningPassesTheNextPauseAtOnce) {
    ensure_services();
    mythread loop(false);
    loop.step = true;
    loop.paused = true;
    loop.pause_wait(false);
    EXPECT_TRUE(loop.paused);
    EXPECT_FALSE(loop.step);
}

TEST(PauseWait, TheSimulationThreadsWaitEndsOnAnUnpauseDeliveredElsewhere) {
    ensure_services();
    paused_loop loop;
    boost::thread waiter([&] { loop.pause_wait(false); });
    the_timer->sleep(30000);
    the_game.mediator.dispatch(new ev::event(ev::unpause, std::string()));
    waiter.join();
    EXPECT_FALSE(loop.paused);
}

namespace {

// A whole run in a child process, which keeps the loops' globals and the
// worlds left to the end of the process out of this one.
child_result run_loops(int mode, std::string const& replay_data, int quit_at, entity* extra = nullptr) {
    return run_in_child([&] {
        ensure_services();
        the_settings.playbackmode = mode;
        the_settings.session_id = "2026-01-02_03:04:05";
        std::stringbuf file(replay_data);
        if (mode == record || mode == single_thread) {
            the_settings.oarchive = new recording_oarchive(file);
            write_game_record(*the_settings.oarchive, the_game);
        } else {
            the_settings.iarchive = new recording_iarchive(file);
            read_game_record(*the_settings.iarchive, the_game);
        }
        world start(0);
        poster p(quit_at, ev::quit);
        p.add_to(start);
        if (extra)
            extra->add_to(start);
        draw_thread loop(false);
        usec const t0 = the_timer->elapsed();
        // No earlier than the loop's own start, which its steps count from.
        std::cout << "run from " << t0 << " us\n";
        loop.run(start);
        std::cout << "steps " << the_game.step << " took " << the_timer->elapsed() - t0 << " us\n";
        for (std::string const& name : recorded_gfx_files::screenshots)
            std::cout << "screenshot " << name << "\n";
    });
}

} // namespace

TEST(Loops, ARecordingRunStepsAtThePeriodUntilAQuit) {
    // The quit posted in step 10 is delivered by step 11, which still ends.
    child_result const r = run_loops(record, "", 10);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("step 10\ndraw_thread quit: test over\nstep 11\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("step 12"), std::string::npos) << r.out;
    // Step 11 was due 11 periods after the start and ran no earlier.
    std::smatch took;
    ASSERT_TRUE(std::regex_search(r.out, took, std::regex("steps 11 took (\\d+) us"))) << r.out;
    EXPECT_GE(std::stol(took[1]), 11 * 20000);
}

TEST(Loops, AReplayEndsWithTheData) {
    std::string const data = fixtures::recording(50, {{}, {}, {}});
    // The simulation thread finishes the pass under way; stepping per frame
    // stops before the step.
    for (int mode : {replay, replayeveryframe, render}) {
        child_result const r = run_loops(mode, data, 1000);
        EXPECT_EQ(r.status, 0) << mode;
        EXPECT_NE(r.out.find("step 3\ndraw_thread quit: replay data ends\n"), std::string::npos) << mode << r.out;
        EXPECT_EQ(r.out.find("step 4") != std::string::npos, mode == replay) << mode << r.out;
        EXPECT_EQ(r.out.find("step 5"), std::string::npos) << mode << r.out;
    }
}

TEST(Loops, PerFrameRunsStepOncePerFrame) {
    child_result const r = run_loops(single_thread, "", 5);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("step 5\ndraw_thread quit: test over\nstep 6\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("step 7"), std::string::npos) << r.out;
}

TEST(Loops, AQuitHandsEveryStepOfTheRecordingToTheKernelBeforeItsLine) {
    // Stepping per frame, the steps of the last 20 ms wait in the stream's
    // buffer. The quit's line may hold the end up for good (an output that
    // nobody reads), and the end that cuts it must find them in the file.
    std::string const name = testing::TempDir() + "quit_hand_over_" + std::to_string(getpid());
    child_result const r = run_in_child([&] {
        ensure_services();
        the_settings.playbackmode = single_thread;
        std::filebuf file;
        file.open(name, std::ios::out | std::ios::binary | std::ios::trunc);
        the_settings.oarchive = new recording_oarchive(file);
        write_game_record(*the_settings.oarchive, the_game);
        world start(0);
        poster p(5, ev::quit);
        p.add_to(start);
        draw_thread loop(false);
        loop.run(start);
        // Not closed: what the kernel has is all a forced end would leave.
        struct stat st {};
        stat(name.c_str(), &st);
        std::cout << "in the file: " << st.st_size << " bytes\n";
    });
    std::remove(name.c_str());
    EXPECT_EQ(r.status, 0);
    // The quit posted in step 5 is delivered in step 6: the game record,
    // then six empty steps, 10 bytes for the first and 8 for each further one.
    EXPECT_NE(r.out.find("draw_thread quit: test over\nstep 6\nin the file: 56 bytes\n"), std::string::npos) << r.out;
}

namespace {

// Fails in its third step, on the thread that makes the steps.
struct failing_walker : walker {
    failing_walker() : entity(anim_state(), "failing"), walker(vec3(0, 0, 0), "failing") {}
    animated_entity* animate() override {
        if (steps == 2)
            throw std::runtime_error("the third step failed");
        auto* c = new failing_walker(*this);
        ++c->steps;
        return c;
    }
};

} // namespace

TEST(Loops, AnExceptionOnTheSimulationThreadEndsTheRunWith255AndNamesIt) {
    child_result const r = run_in_child([] {
        dup2(STDOUT_FILENO, STDERR_FILENO);
        exit_on_uncaught_exceptions();
        ensure_services();
        recording_settings const settings(record, false, false);
        world start(0);
        failing_walker w;
        w.add_to(start);
        draw_thread loop(false);
        loop.run(start);
        std::cout << "the run went on\n";
    });
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.out, "game: uncaught exception std::runtime_error: the third step failed\n");
}

TEST(Loops, AJoystickThatIsMissingLeavesARunWithoutAPad) {
    child_result const r = run_in_child([] {
        ensure_services();
        recording_settings const settings(single_thread, true, false);
        world start(0);
        poster p(2, ev::quit);
        p.add_to(start);
        draw_thread loop(false);
        loop.run(start);
        std::cout << "pad " << (the_pad ? "set" : "null") << "\n";
    });
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("no xbox360 gamepad found\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("pad null\n"), std::string::npos) << r.out;
}

namespace {

// The kinds of the events of a recording's first step.
std::vector<int> first_step_kinds(std::string const& recording) {
    std::stringbuf file(recording);
    recording_iarchive in(file);
    _game game;
    std::list<ev::event> events;
    std::vector<int> kinds;
    if (read_game_record(in, game) && read_step_list(in, events))
        for (ev::event const& e : events)
            kinds.push_back(e.kind);
    return kinds;
}

} // namespace

TEST(Loops, APadWhoseOpenWaitsHoldsUpTheStartAndTheFirstStepHoldsItsMoves) {
    // The pad's device is a pipe that nobody has opened for writing, so the
    // main loop's open of it waits: meanwhile no world is made that nobody
    // would take. Once it is open, the first step polls the pad.
    std::string const device = testing::TempDir() + "slow_pad_" + std::to_string(getpid());
    ASSERT_EQ(0, mkfifo(device.c_str(), 0600));
    child_result const r = run_in_child([&] {
        // A run that hangs fails instead of holding up the suite.
        alarm(60);
        ensure_services();
        setenv("GAME_PAD_DEVICE", device.c_str(), 1);
        recording_settings const settings(record, true, false);
        write_game_record(*the_settings.oarchive, the_game);
        world start(0);
        poster p(3, ev::quit);
        p.add_to(start);
        draw_thread loop(false);
        boost::thread opener([&] {
            the_timer->sleep(200000);
            std::cout << "worlds made while the open waits: " << (the_game.worlds.empty() ? "none" : "some") << "\n";
            // For reading and writing: never waits, and lets the main loop's open through.
            open(device.c_str(), O_RDWR);
        });
        loop.run(start);
        opener.join();
        std::vector<int> const kinds = first_step_kinds(settings.file.str());
        std::cout << "first step: " << kinds.size() << " events, " << std::count(kinds.begin(), kinds.end(), ev::move)
                  << " moves; the pad's reader " << (the_pad && !the_pad->running ? "stopped" : "running") << "\n";
    });
    std::remove(device.c_str());
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("worlds made while the open waits: none\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("first step: 4 events, 4 moves; the pad's reader stopped\n"), std::string::npos) << r.out;
}

TEST(Loops, StartedPausedAStepMovesTheSimulationByOneStep) {
    child_result const r = run_in_child([] {
        ensure_services();
        recording_settings const settings(record, false, true);
        world start(0);
        poster p(1000, ev::quit);
        p.add_to(start);
        draw_thread loop(true);
        // From outside, as a keyboard would: the main loop delivers during the pause.
        boost::thread user([] {
            the_timer->sleep(100000);
            the_game.mediator.post(new ev::event(ev::step, boost::any()));
            the_timer->sleep(200000);
            std::cout << "quit now\n" << std::flush;
            the_game.mediator.post(new ev::event(ev::quit, std::string("test over")));
        });
        loop.run(start);
        user.join();
    });
    EXPECT_EQ(r.status, 0);
    // The wait that quit ends lets its iteration finish: one more step.
    EXPECT_EQ(r.out, "step 1\nquit now\ndraw_thread quit: test over\nstep 2\n");
}

TEST(DrawThreadHandler, EachKindSetsItsFlag) {
    draw_thread loop(false);
    auto deliver = [](int kind, boost::any payload = boost::any()) {
        the_game.mediator.dispatch(new ev::event(kind, std::move(payload)));
    };
    deliver(ev::pause, std::string());
    EXPECT_TRUE(loop.paused);
    deliver(ev::unpause, std::string());
    EXPECT_FALSE(loop.paused);
    deliver(ev::step);
    EXPECT_TRUE(loop.step);
    deliver(ev::screenshot, std::string());
    EXPECT_TRUE(loop.screenshot);
    bool const volumes = the_settings.draw_bounding_volumes;
    deliver(ev::draw_bounding_volumes);
    EXPECT_NE(the_settings.draw_bounding_volumes, volumes);
    deliver(ev::draw_bounding_volumes);
    EXPECT_EQ(the_settings.draw_bounding_volumes, volumes);
    deliver(ev::start_gui);
    deliver(ev::state);
    EXPECT_TRUE(loop.running);

    testing::internal::CaptureStdout();
    deliver(ev::quit, std::string("bye"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "draw_thread quit: bye\n");
    EXPECT_FALSE(loop.running);
}

namespace {

// Notes every step: its number as it counts them and as the simulation
// thread does, and the clock. One step stalls.
struct pacer : walker {
    int stall_at;
    usec stall_us;
    pacer(int stall_at, usec stall_us)
        : entity(anim_state(), "pacer"), walker(vec3(0, 0, 0), "pacer"), stall_at(stall_at), stall_us(stall_us) {}
    animated_entity* animate() override {
        auto* c = new pacer(*this);
        c->steps = steps + 1;
        std::cout << "pace " << c->steps << " " << the_game.step << " " << the_timer->elapsed() << "\n";
        if (c->steps == stall_at)
            the_timer->sleep(stall_us);
        return c;
    }
};

struct paced_step {
    long number;
    long counted;
    usec at;
};

std::vector<paced_step> paced_steps(std::string const& out) {
    std::regex const line("pace (\\d+) (\\d+) (\\d+)\n");
    std::vector<paced_step> steps;
    for (std::sregex_iterator i(out.begin(), out.end(), line), end; i != end; ++i)
        steps.push_back({std::stol((*i)[1]), std::stol((*i)[2]), std::stoll((*i)[3])});
    return steps;
}

usec run_start(std::string const& out) {
    std::smatch from;
    return std::regex_search(out, from, std::regex("run from (\\d+) us\n")) ? std::stoll(from[1]) : -1;
}

} // namespace

TEST(Loops, AThreadedReplayKeepsEveryStepsDueTimeAndMakesUpAStall) {
    ensure_services();
    usec const period = 20000;
    int const stall = 10; // periods, in step 2
    int const n = stall + 25;
    pacer p(2, stall * period);
    child_result const r = run_loops(replay, fixtures::recording(50, std::vector<fixtures::step>(n)), 1000, &p);
    EXPECT_EQ(r.status, 0);
    usec const start = run_start(r.out);
    ASSERT_GE(start, 0) << r.out;
    std::vector<paced_step> const steps = paced_steps(r.out);
    // One step per recorded one, and the pass that meets the end of the data.
    ASSERT_EQ(steps.size(), std::size_t(n + 1)) << r.out;
    // The loop's own start, as its steps show it: no step runs before it is
    // due, so the least of their times less their due offsets is no earlier.
    // The test's clock was read before the loop's set-up, which a loaded
    // machine may hold up for a while.
    usec loop_start = steps[0].at - period;
    for (long b = 2; b <= n + 1; ++b)
        loop_start = std::min(loop_start, steps[b - 1].at - b * period);
    // The stall holds up the steps due in it; once they have run, back to
    // back, the loop is on its schedule again. One that sleeps a period after
    // each step, or never makes up a stall, stays the stall behind its first
    // steps.
    long const caught_up = stall + 5;
    long on_time = 0;
    for (long b = 1; b <= n + 1; ++b) {
        paced_step const& step = steps[b - 1];
        // None skipped: the steps the stall delayed ran later, under their own numbers.
        EXPECT_EQ(step.number, b) << r.out;
        EXPECT_EQ(step.counted, b) << r.out;
        // None early: step b is due b periods after the start.
        EXPECT_GE(step.at - start - b * period, 0) << "step " << b << "\n" << r.out;
        if (b > caught_up && step.at - loop_start - b * period < period)
            ++on_time;
    }
    // Most of them within a period, as a loaded machine may wake the thread
    // late now and then; behind by the stall, none would be.
    EXPECT_GE(on_time, (n + 1 - caught_up) / 2) << r.out;
}

namespace {

// The window's lengths over a second, sampled every 5 ms under the loop
// exclusion, as the frames leave it; printed as "window N: samples".
void print_window_lengths() {
    std::map<std::size_t, int> lengths;
    for (int i = 0; i < 200; ++i) {
        the_timer->sleep(5000);
        std::lock_guard<turn_lock> exclusion(the_loop_exclusion);
        ++lengths[the_game.window.size()];
    }
    for (auto const& l : lengths)
        std::cout << "window " << l.first << ": " << l.second << "\n";
}

} // namespace

// Both loops leave a pause out of their time. A simulation that counted it
// would make every step due in it at once, and stay a pause ahead of the
// moment shown: the window would keep every world of that pause. A draw side
// that counted it would show a moment past the newest world: the window
// would hold only that one, drawn as it is, never interpolated.
TEST(Loops, AfterAPauseBothLoopsGoOnFromWhereTheyStopped) {
    // A long period, of which a simulation woken late on a loaded machine
    // takes a small part; both loops pace by the period, whatever it is.
    usec const period = 100000;
    usec const pause = 8 * period;
    child_result const r = run_in_child([&] {
        // A run that hangs fails instead of holding up the suite.
        alarm(60);
        ensure_services();
        the_game.period_us = period;
        recording_settings const settings(record, false, false);
        world start(0);
        poster p(5, ev::pause);
        p.add_to(start);
        draw_thread loop(false);
        boost::thread user([&] {
            while (!loop.paused)
                the_timer->sleep(1000);
            the_timer->sleep(pause);
            // Delivered by the main loop's pause wait, as a keyboard's would be.
            the_game.mediator.post(new ev::event(ev::unpause, std::string()));
            print_window_lengths();
            the_game.mediator.post(new ev::event(ev::quit, std::string("test over")));
        });
        loop.run(start);
        user.join();
    });
    EXPECT_EQ(r.status, 0) << r.out;
    int held = 0, samples = 0, long_windows = 0;
    std::regex const line("window (\\d+): (\\d+)\n");
    for (std::sregex_iterator i(r.out.begin(), r.out.end(), line), end; i != end; ++i) {
        long const length = std::stol((*i)[1]);
        int const n = std::stoi((*i)[2]);
        samples += n;
        if (length == 1)
            held += n;
        if (length > 2 + pause / period / 2)
            long_windows += n;
    }
    EXPECT_EQ(samples, 200) << r.out;
    // Normally two or three worlds; one, now and then, where the simulation
    // runs late on a loaded machine.
    EXPECT_LT(held, samples / 2) << r.out;
    EXPECT_EQ(long_windows, 0) << r.out;
}

TEST(Loops, ScreenshotsNameTheFramesTheyApplyTo) {
    using fixtures::step;
    step const shot{fixtures::text_event(ev::screenshot, "")};
    std::string const name = "screenshot screenshots/2026-01-02_03:04:05-";
    struct case_ {
        int mode;
        std::vector<step> steps;
        std::string names;
    };
    for (case_ const& c : {
             // Every frame, the data's last included; the event adds no second name.
             case_{render, {{}, shot, {}}, name + "00000000.tga\n" + name + "00000001.tga\n" + name + "00000002.tga\n"},
             // Frame k replays step k + 1, and the event names that frame alone.
             case_{replayeveryframe, {{}, shot, {}}, name + "00000001.tga\n"},
             case_{replayeveryframe, {{}, {}, shot}, name + "00000002.tga\n"},
             case_{replayeveryframe, {{}, {}, {}}, ""},
         }) {
        child_result const r = run_loops(c.mode, fixtures::recording(50, c.steps), 1000);
        EXPECT_EQ(r.status, 0);
        std::string::size_type const first = r.out.find("screenshot ");
        EXPECT_EQ(first == std::string::npos ? "" : r.out.substr(first), c.names) << c.mode << r.out;
    }
    // Threaded, the frame a step falls in is not fixed: one name, of some
    // frame. The quit comes steps later, so that frames end between the two.
    child_result const r = run_loops(replay, fixtures::recording(50, {shot, {}, {}, {}, {}}), 1000);
    EXPECT_TRUE(std::regex_search(r.out, std::regex("\n" + name + "\\d{8}\\.tga\n$"))) << r.out;
    EXPECT_EQ(r.out.find(name), r.out.rfind(name)) << r.out;
}
