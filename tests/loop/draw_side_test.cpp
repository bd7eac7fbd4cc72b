#include "test_entities.hpp"

#include "core/game_record.hpp"
#include "core/settings.hpp"
#include "core/world.hpp"
#include "loop/draw_side.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

using namespace test_entities;

namespace {

// A window of worlds each holding one copy of the same walker, at x equal to
// the world's time in steps since the first, handed over through the queue.
// The first world's time is base.
class DrawSide : public testing::Test {
protected:
    still scenery;
    walker original;
    world first{0};
    usec base = 0;

    void SetUp() override {
        the_settings.playbackmode = record;
        first.time = base;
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
        auto* w = new world(base + steps * the_game.period_us);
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
    // Relative to base.
    std::vector<usec> window_times() const {
        std::vector<usec> times;
        for (world* w : the_game.window)
            times.push_back(w->time - base);
        return times;
    }
    // One frame at the loop's time t after base.
    void frame_at(usec t) { draw_frame(base + t, false); }
    entity* walker_in(unsigned i) { return the_game.window[i]->all.at(original.id); }
};

} // namespace

TEST_F(DrawSide, TheFirstWorldIsShownUnchangedWithinThePeriod) {
    original.draw_state.pos = vec3(9, 9, 9);
    hand_over({1});
    for (usec t : {0, 10000, 20000}) {
        draw_frame(t, false);
        EXPECT_EQ(window_times(), (std::vector<usec>{0, 20000}));
        EXPECT_DOUBLE_EQ(original.draw_state.pos.x, 0) << t;
    }
}

namespace {

// The same frames at any run time: the first world's time is the parameter,
// so that the worlds and the moments shown lie on both sides of 2^31 and
// 2^32 us, where counts of 32 bits would wrap.
class DrawSideAtAnyTime : public DrawSide, public testing::WithParamInterface<std::int64_t> {
protected:
    void SetUp() override {
        base = GetParam();
        DrawSide::SetUp();
    }
};

std::int64_t const two_to_31 = std::int64_t(1) << 31;
std::int64_t const two_to_32 = std::int64_t(1) << 32;

} // namespace

INSTANTIATE_TEST_SUITE_P(RunTimes, DrawSideAtAnyTime,
                         testing::Values(0, two_to_31 - 50000, two_to_31 - 30000, two_to_31 + 10000,
                                         two_to_32 - 50000, two_to_32 - 30000));

TEST_P(DrawSideAtAnyTime, InterpolatesBetweenTheTwoWorldsAroundTheMomentShown) {
    hand_over({1, 2});
    frame_at(50000);
    EXPECT_EQ(window_times(), (std::vector<usec>{20000, 40000})) << "the first world is dropped";
    EXPECT_DOUBLE_EQ(walker_in(0)->draw_state.pos.x, 1.5);
    EXPECT_DOUBLE_EQ(scenery.draw_state.rot.w, scenery.state.rot.w);
}

TEST_P(DrawSideAtAnyTime, AMomentOnAWorldsTimeShowsThatWorldsPoses) {
    hand_over({1, 2, 3});
    frame_at(60000);
    EXPECT_EQ(window_times(), (std::vector<usec>{20000, 40000, 60000}));
    EXPECT_NEAR(walker_in(0)->draw_state.pos.x, 2, 1e-12);
}

TEST_P(DrawSideAtAnyTime, ALateSimulationHoldsTheNewestWorld) {
    hand_over({1, 2});
    for (usec t : {60000, 90000}) {
        frame_at(t);
        EXPECT_EQ(window_times(), (std::vector<usec>{40000}));
        EXPECT_DOUBLE_EQ(walker_in(0)->draw_state.pos.x, 2);
    }
}

TEST_P(DrawSideAtAnyTime, EntitiesMissingFromEitherWorldAreNotInterpolated) {
    world* w1 = later_world(1);
    w1->animated.clear(); // the walker is gone from the later world
    the_game.worlds.push(w1);
    original.state.pos = vec3(0.25, 0, 0);
    frame_at(30000);
    EXPECT_DOUBLE_EQ(original.draw_state.pos.x, 0.25);
}

TEST_P(DrawSideAtAnyTime, DroppedWorldsTakeTheirCopiesAlongButNeverTheFirstWorld) {
    hand_over({1, 2});
    int const gone = destroyed;
    frame_at(70000);
    EXPECT_EQ(destroyed - gone, 1) << "the copy of the dropped second world only";
    EXPECT_EQ(original.state.pos.x, 0) << "the start objects survive";
}

TEST_P(DrawSideAtAnyTime, ASteadyRunKeepsTheTwoNewestWorldsAndShowsHalfwayBetween) {
    // One world per period and a frame half a period after each: the window
    // never holds more than the two worlds around the moment shown.
    for (int k = 1; k <= 8; ++k) {
        hand_over({k});
        frame_at(k * the_game.period_us + 10000);
        EXPECT_EQ(window_times(), (std::vector<usec>{(k - 1) * the_game.period_us, k * the_game.period_us})) << k;
        EXPECT_DOUBLE_EQ(walker_in(0)->draw_state.pos.x, k - 0.5) << k;
    }
}

TEST_F(DrawSide, PerFrameModesShowThePreviousFramesWorldAndDropIt) {
    the_settings.playbackmode = single_thread;
    hand_over({1});
    original.state.pos = vec3(7, 0, 0);
    draw_frame(123456, false);
    EXPECT_DOUBLE_EQ(original.draw_state.pos.x, 7);
    EXPECT_EQ(window_times(), (std::vector<usec>{20000}));
    hand_over({2});
    int const gone = destroyed;
    draw_frame(0, false);
    EXPECT_EQ(destroyed - gone, 1) << "the drawn world goes, with its copy";
    EXPECT_EQ(window_times(), (std::vector<usec>{40000}));
}
