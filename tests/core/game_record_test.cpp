/*
 * Checks the starting values of the global game record, settings and device pointers, the numbers
 * of the playback modes, and that fatal_exit ends a child process at once.
 */
#include "core/fatal_exit.hpp"
#include "core/game_record.hpp"
#include "core/globals.hpp"
#include "core/settings.hpp"
#include "tests/support/child_process.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>

TEST(GameRecord, StartValues) {
    EXPECT_EQ(the_game.fps, 50);
    EXPECT_EQ(the_game.period_us, 20000);
    EXPECT_EQ(the_game.step, 0u);
    EXPECT_TRUE(the_game.worlds.empty());
    EXPECT_TRUE(the_game.window.empty());
}

TEST(Settings, StartValues) {
    EXPECT_FALSE(the_settings.draw_bounding_volumes);
    EXPECT_EQ(the_settings.session_id, "");
    EXPECT_EQ(the_settings.playbackmode, record);
    EXPECT_EQ(the_settings.oarchive, nullptr);
    EXPECT_EQ(the_settings.iarchive, nullptr);
    EXPECT_EQ(the_settings.options, nullptr);
    EXPECT_EQ(the_timer, nullptr);
    EXPECT_EQ(the_hud, nullptr);
    EXPECT_EQ(the_kbd, nullptr);
    EXPECT_EQ(the_pad, nullptr);
}

TEST(PlaybackMode, Numbers) {
    EXPECT_EQ(record, 0);
    EXPECT_EQ(render, 1);
    EXPECT_EQ(replay, 2);
    EXPECT_EQ(replayeveryframe, 3);
    EXPECT_EQ(single_thread, 4);
}

namespace {
// A static destructor that would print if it ran.
struct loud {
    ~loud() { std::printf("destructor ran\n"); }
};
} // namespace

TEST(FatalExit, FlushesOutputAndSkipsStaticDestructors) {
    child_result r = run_in_child([] {
        // The static loud object would print on a normal exit; its text must be absent from the
        // captured output.
        static loud l;
        std::cout << "buffered text";
        std::printf(" and stdio");
        fatal_exit(-1);
    });
    // An exit code of -1 reaches the parent as 255, its low eight bits; the text from both cout
    // and printf was flushed first.
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.out, "buffered text and stdio");
}
