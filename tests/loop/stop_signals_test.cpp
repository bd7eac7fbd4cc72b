#include "tests/support/child_process.hpp"

#include "core/event.hpp"
#include "core/game_record.hpp"
#include "loop/draw_thread.hpp"
#include "core/stop_signals.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include <unistd.h>

namespace {

// Bounds the waits below, so that a fault fails the case instead of hanging.
auto const patience = std::chrono::seconds(10);

// Delivers until the watching thread's quit has arrived.
void deliver_the_quit(draw_thread const& loop) {
    auto const give_up = std::chrono::steady_clock::now() + patience;
    while (loop.running && std::chrono::steady_clock::now() < give_up) {
        the_game.mediator.dispatch_pending();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Gives the signal time to end the process; the child ends with 0 otherwise.
void wait_for_the_end() { std::this_thread::sleep_for(patience); }

// Until the watching thread has taken the signal: it no longer waits in the
// process's pending set. Then gives it time to end the process, if it would.
void wait_until_taken(int signal) {
    auto const give_up = std::chrono::steady_clock::now() + patience;
    sigset_t pending;
    do {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        sigpending(&pending);
    } while (sigismember(&pending, signal) && std::chrono::steady_clock::now() < give_up);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

long ms_since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t).count();
}

void sleep_past_the_same_request() {
    std::this_thread::sleep_for(stop_signals::same_request + std::chrono::milliseconds(200));
}

} // namespace

// Each case runs in a child, which the watching thread and its mask outlive.
// The repeat comes at once, as when a process and then its group are
// signalled; the last signal comes when the quit's request is long over.
TEST(StopSignals, TheFirstSignalPostsAQuitARepeatIsPartOfItALaterSignalEndsAtOnce) {
    struct {
        int first;
        int repeat;
        int later;
        char const* out;
    } const cases[] = {
        {SIGINT, SIGINT, SIGTERM, "draw_thread quit: SIGINT\n"},
        {SIGTERM, SIGTERM, SIGINT, "draw_thread quit: SIGTERM\n"},
        {SIGINT, SIGTERM, SIGINT, "draw_thread quit: SIGINT\n"},
    };
    for (auto const& c : cases) {
        child_result const r = run_in_child([&] {
            stop_signals::watch();
            draw_thread loop(false);
            kill(getpid(), c.first);
            deliver_the_quit(loop);
            kill(getpid(), c.repeat);
            wait_until_taken(c.repeat);
            std::cout << "the repeat passed" << std::endl;
            sleep_past_the_same_request();
            kill(getpid(), c.later);
            wait_for_the_end();
        });
        EXPECT_EQ(128 + c.later, r.status) << c.first << ", " << c.repeat << ", " << c.later;
        EXPECT_EQ(std::string(c.out) + "the repeat passed\n", r.out);
    }
}

TEST(StopSignals, AQuitPostedBeforeAnyoneListensWaitsForTheFirstDelivery) {
    child_result const r = run_in_child([] {
        stop_signals::watch();
        kill(getpid(), SIGTERM);
        // Taken by the watching thread long before the loop exists.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        draw_thread loop(false);
        deliver_the_quit(loop);
    });
    EXPECT_EQ(0, r.status);
    EXPECT_EQ("draw_thread quit: SIGTERM\n", r.out);
}

// The orderly end may come before the watching thread takes the repeat.
TEST(StopSignals, ARepeatTakenAfterTheRunHasEndedIsStillPartOfTheQuit) {
    child_result const r = run_in_child([] {
        stop_signals::watch();
        draw_thread loop(false);
        kill(getpid(), SIGINT);
        deliver_the_quit(loop);
        stop_signals::run_ending();
        kill(getpid(), SIGINT);
        wait_until_taken(SIGINT);
    });
    EXPECT_EQ(0, r.status);
    EXPECT_EQ("draw_thread quit: SIGINT\n", r.out);
}

// Nothing asked for the end the run came to: it called for its end itself,
// or a quit that no signal posted (a replay's data ended) was delivered.
TEST(StopSignals, OnceTheRunHasBegunToEndASignalEndsTheProcessAtOnce) {
    struct {
        char const* how;
        void (*begin_the_end)();
        char const* out;
    } const cases[] = {
        {"run_ending", [] { stop_signals::run_ending(); }, ""},
        {"a delivered quit",
         [] { the_game.mediator.dispatch(new ev::event(ev::quit, std::string("replay data ends"))); },
         "draw_thread quit: replay data ends\n"},
    };
    for (auto const& c : cases) {
        for (int signal : {SIGINT, SIGTERM}) {
            auto const began = std::chrono::steady_clock::now();
            child_result const r = run_in_child([&] {
                stop_signals::watch();
                draw_thread loop(false);
                c.begin_the_end();
                kill(getpid(), signal);
                wait_for_the_end();
            });
            EXPECT_EQ(128 + signal, r.status) << c.how;
            // Not by the grace that a quit of its own would have been given.
            EXPECT_LT(ms_since(began), stop_signals::grace.count()) << c.how;
            EXPECT_EQ(c.out, r.out) << c.how;
        }
    }
}

// An end that a signal asked for but that never comes (held up, or waiting
// in an open) is cut once the grace is over, with the first signal's status.
TEST(StopSignals, AQuitThatHasNotEndedTheRunByTheGraceEndsItAtOnce) {
    for (int signal : {SIGINT, SIGTERM}) {
        auto const sent = std::chrono::steady_clock::now();
        child_result const r = run_in_child([&] {
            stop_signals::watch();
            draw_thread loop(false);
            kill(getpid(), signal);
            deliver_the_quit(loop);
            wait_for_the_end();
        });
        EXPECT_EQ(128 + signal, r.status);
        EXPECT_GE(ms_since(sent), stop_signals::grace.count());
        EXPECT_EQ(std::string("draw_thread quit: ") + (signal == SIGINT ? "SIGINT" : "SIGTERM") + "\n", r.out);
    }
}
