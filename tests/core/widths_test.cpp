// The widths the recording and the clock rely on, on each target: int is 32
// bits, double and every time in microseconds 64 on both, so no time wraps;
// long and size_t (string lengths in the recording, buffer sizes) are 64 bits
// on x86-64 and 32 on 32-bit x86.
#include "core/game_record.hpp"
#include "core/gfx.hpp"
#include "core/timer.hpp"
#include "core/world.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include <sys/types.h>

namespace {

TEST(widths, times_are_64_bits_and_sizes_size_t_of_the_target) {
    static_assert(std::is_same_v<decltype(std::declval<timer>().elapsed()), usec>);
    static_assert(std::is_same_v<decltype(world::time), usec>);
    static_assert(std::is_same_v<decltype(_game::period_us), usec>);
    static_assert(std::is_same_v<usec, std::int64_t>);
    static_assert(std::is_same_v<decltype(&gfx::make_sized_vbo), gfx::vbo* (*)(std::size_t)>);
    EXPECT_EQ(32, int(sizeof(int) * CHAR_BIT));
    EXPECT_EQ(64, int(sizeof(double) * CHAR_BIT));
    int const target_bits = int(sizeof(void*) * CHAR_BIT);
    EXPECT_EQ(target_bits, int(sizeof(long) * CHAR_BIT));
    EXPECT_EQ(target_bits, int(sizeof(std::size_t) * CHAR_BIT));
    // Large files on both: offsets past 2 GiB.
    EXPECT_EQ(64, int(sizeof(off_t) * CHAR_BIT));
#if defined(__i386__)
    EXPECT_EQ(32, target_bits);
    EXPECT_EQ(2147483647L, LONG_MAX);
#elif defined(__x86_64__)
    EXPECT_EQ(64, target_bits);
#endif
}

} // namespace
