#include "core/timer.hpp"

#include <gtest/gtest.h>

// Only lower bounds: a sleep may last longer on a loaded machine, never shorter.
TEST(Timer, ElapsedStartsNearZeroAndGrows) {
    timer t;
    long first = t.elapsed();
    EXPECT_GE(first, 0);
    t.sleep(10000);
    long second = t.elapsed();
    EXPECT_GE(second - first, 10000);
}

TEST(Timer, SleepWithoutAFutureDeadlineReturns) {
    timer t;
    t.sleep(0);
    t.sleep(-5000000); // would block for seconds if the sign were lost
    EXPECT_GE(t.elapsed(), 0);
}

TEST(Timer, SleepIsMeasuredFromTheCallNotTheStart) {
    timer t;
    t.sleep(20000);
    long before = t.elapsed();
    t.sleep(10000);
    EXPECT_GE(t.elapsed() - before, 10000);
}
