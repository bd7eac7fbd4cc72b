#include "core/timer.hpp"

#include <gtest/gtest.h>

#include <cstdint>

// Only lower bounds: a sleep may last longer on a loaded machine, never shorter.
TEST(Timer, ElapsedStartsNearZeroAndGrows) {
    timer t;
    usec first = t.elapsed();
    EXPECT_GE(first, 0);
    t.sleep(10000);
    usec second = t.elapsed();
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
    usec before = t.elapsed();
    t.sleep(10000);
    EXPECT_GE(t.elapsed() - before, 10000);
}

TEST(Timer, CountsPastThe32BitRange) {
    // A clock started that long ago, as after a long run.
    for (std::int64_t const ago : {std::int64_t(1) << 31, std::int64_t(1) << 32, (std::int64_t(1) << 32) + 123456789}) {
        timer t;
        t.start -= boost::posix_time::microseconds(ago);
        std::int64_t const read = t.elapsed();
        EXPECT_GE(read, ago);
        EXPECT_LT(read, ago + 60 * 1000000) << "within a minute of it";
    }
}
