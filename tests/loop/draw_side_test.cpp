#include "test_entities.hpp"

#include "core/game_record.hpp"
#include "core/settings.hpp"
#include "core/world.hpp"
#include "loop/draw_side.hpp"

#include <gtest/gtest.h>

#include <initializer_list>

using namespace test_entities;

namespace {

// A window of worlds each holding one copy of the same walker, at x equal to
// the world's time in steps, handed over through the queue.
class DrawSide : public testing::Test {
protected:
    still scenery;
    walker original;
    world first{0};

    void SetUp() override {
        the_settings.playbackmode = record;
        scenery.add_to(first);
        original.add_to(first);
        the_game.worlds.push(&first);
        draw_frame(0, true);
    }
    void TearDown() override {
        while (!the_game.worlds.empty())
            the_game.window.push_back(the_game.worlds.pop());
        drop_snapshots(static_cast<unsigned>(the_game.window.size()));
    }

    // A world after the given number of steps, owning its copy of the walker.
    world* later_world(int steps) {
        auto* w = new world(steps * the_game.period_us);
        scenery.add_to(*w);
        auto* copy = new walker(original);
        copy->state.pos = vec3(steps, 0, 0);
        copy->add_to(*w);
        w->own(copy);
        return w;
    }
    void hand_over(std::initializer_list<int> steps) {
        for (int s : steps)
            the_game.worlds.push(later_world(s));
    }
    std::vector<long> window_times() const {
        std::vector<long> times;
        for (world* w : the_game.window)
            times.push_back(w->time);
        return times;
    }
    entity* walker_in(unsigned i) { return the_game.window[i]->all.at(original.id); }
};

} // namespace

TEST_F(DrawSide, TheFirstWorldIsShownUnchangedWithinThePeriod) {
    original.draw_state.pos = vec3(9, 9, 9);
    hand_over({1});
    for (long t : {0L, 10000L, 20000L}) {
        draw_frame(t, false);
        EXPECT_EQ(window_times(), (std::vector<long>{0, 20000}));
        EXPECT_DOUBLE_EQ(original.draw_state.pos.x, 0) << t;
    }
}

TEST_F(DrawSide, InterpolatesBetweenTheTwoWorldsAroundTheMomentShown) {
    hand_over({1, 2});
    draw_frame(50000, false);
    EXPECT_EQ(window_times(), (std::vector<long>{20000, 40000})) << "the world of time 0 is dropped";
    EXPECT_DOUBLE_EQ(walker_in(0)->draw_state.pos.x, 1.5);
    EXPECT_DOUBLE_EQ(scenery.draw_state.rot.w, scenery.state.rot.w);
}

TEST_F(DrawSide, AMomentOnAWorldsTimeShowsThatWorldsPoses) {
    hand_over({1, 2, 3});
    draw_frame(60000, false);
    EXPECT_EQ(window_times(), (std::vector<long>{20000, 40000, 60000}));
    EXPECT_NEAR(walker_in(0)->draw_state.pos.x, 2, 1e-12);
}

TEST_F(DrawSide, ALateSimulationHoldsTheNewestWorld) {
    hand_over({1, 2});
    for (long t : {60000L, 90000L}) {
        draw_frame(t, false);
        EXPECT_EQ(window_times(), (std::vector<long>{40000}));
        EXPECT_DOUBLE_EQ(walker_in(0)->draw_state.pos.x, 2);
    }
}

TEST_F(DrawSide, EntitiesMissingFromEitherWorldAreNotInterpolated) {
    world* w1 = later_world(1);
    w1->animated.clear(); // the walker is gone from the later world
    the_game.worlds.push(w1);
    original.state.pos = vec3(0.25, 0, 0);
    draw_frame(30000, false);
    EXPECT_DOUBLE_EQ(original.draw_state.pos.x, 0.25);
}

TEST_F(DrawSide, DroppedWorldsTakeTheirCopiesAlongButNeverTheFirstWorld) {
    hand_over({1, 2});
    int const gone = destroyed;
    draw_frame(70000, false);
    EXPECT_EQ(destroyed - gone, 1) << "the copy of the dropped second world only";
    EXPECT_EQ(original.state.pos.x, 0) << "the start objects survive";
}

TEST_F(DrawSide, PerFrameModesShowThePreviousFramesWorldAndDropIt) {
    the_settings.playbackmode = single_thread;
    hand_over({1});
    original.state.pos = vec3(7, 0, 0);
    draw_frame(123456, false);
    EXPECT_DOUBLE_EQ(original.draw_state.pos.x, 7);
    EXPECT_EQ(window_times(), (std::vector<long>{20000}));
    hand_over({2});
    int const gone = destroyed;
    draw_frame(0, false);
    EXPECT_EQ(destroyed - gone, 1) << "the drawn world goes, with its copy";
    EXPECT_EQ(window_times(), (std::vector<long>{40000}));
}
