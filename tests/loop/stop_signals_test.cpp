#include "tests/support/child_process.hpp"

#include "core/game_record.hpp"
#include "loop/draw_thread.hpp"
#include "loop/stop_signals.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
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

} // namespace

// Each case runs in a child, which the watching thread and its mask outlive.
TEST(StopSignals, TheFirstSignalPostsAQuitNamedAfterItAndTheNextEndsAtOnce) {
    struct {
        int first;
        int second;
        char const* out;
    } const cases[] = {
        {SIGINT, SIGTERM, "draw_thread quit: SIGINT\n"},
        {SIGTERM, SIGINT, "draw_thread quit: SIGTERM\n"},
        {SIGINT, SIGINT, "draw_thread quit: SIGINT\n"},
    };
    for (auto const& c : cases) {
        child_result const r = run_in_child([&] {
            stop_signals::watch();
            draw_thread loop(false);
            kill(getpid(), c.first);
            deliver_the_quit(loop);
            std::cout.flush();
            kill(getpid(), c.second);
            wait_for_the_end();
        });
        EXPECT_EQ(128 + c.second, r.status) << c.first << " then " << c.second;
        EXPECT_EQ(c.out, r.out);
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

TEST(StopSignals, OnceTheRunHasEndedASignalEndsTheProcessAtOnce) {
    for (int signal : {SIGINT, SIGTERM}) {
        child_result const r = run_in_child([&] {
            stop_signals::watch();
            draw_thread loop(false);
            stop_signals::run_ended();
            kill(getpid(), signal);
            wait_for_the_end();
        });
        EXPECT_EQ(128 + signal, r.status);
        EXPECT_EQ("", r.out);
    }
}
