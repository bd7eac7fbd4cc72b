// Every double operation rounds to a double where it happens, on every
// target. (1 + 2^-27)^2 = 1 + 2^-26 + 2^-54 keeps its last term only at a
// wider precision, such as the x87 unit's 80-bit registers, so the sums below
// are 0 only when each square is rounded before it is added.
#include "core/vec3.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(double_rounding, each_product_rounds_before_the_sum) {
    double const a = 1 + std::ldexp(1.0, -27);
    double const a_squared = 1 + std::ldexp(1.0, -26);
    EXPECT_EQ(0.0, dot(vec3(a, a_squared, 0), vec3(a, -1, 0)));
    EXPECT_EQ(0.0, (vec3(a, 0, 0) + vec3(0, 0, 0)).length2() - a_squared);
}

} // namespace
