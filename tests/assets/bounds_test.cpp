/*
 * Checks geom::compute_bounds on small coordinate lists. The centre is the mean of the points, and
 * the radius is the square root of the largest |p|^2 - |c|^2, which equals the true distance only
 * in some cases. radius_sq also works as a running maximum given in by the caller.
 */
#include "assets/geom.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct bounds_case {
    char const* what;
    std::vector<double> coords;
    vec3 center;
    double radius;
};

// The eight corners of a cube of half edge h: bit axis of i picks +h or -h on that axis, so i = 5
// gives (h, -h, h).
std::vector<double> cube(double h) {
    std::vector<double> c;
    for (int i = 0; i < 8; ++i)
        for (int axis = 0; axis < 3; ++axis)
            c.push_back((i >> axis) & 1 ? h : -h);
    return c;
}

TEST(bounds, centre_is_the_mean_and_radius_the_largest_squared_length_difference) {
    bounds_case const cases[] = {
        {"cube at +-2", cube(2.0), vec3(0, 0, 0), std::sqrt(12.0)},
        {"all at one point", {1, 0, 0, 1, 0, 0, 1, 0, 0}, vec3(1, 0, 0), 0},
        // |p|^2 - |c|^2 gives 1 and 3, not the distance 1.
        {"two points", {0, 0, 0, 2, 0, 0}, vec3(1, 0, 0), std::sqrt(3.0)},
        {"incomplete last triple left out", {2, 0, 0, 5}, vec3(2, 0, 0), 0},
    };
    for (bounds_case const& c : cases) {
        SCOPED_TRACE(c.what);
        vec3 center(0, 0, 0);
        // radius_sq starts at 0 because compute_bounds keeps a larger value given in, as the next
        // test shows.
        double radius = 0, radius_sq = 0;
        geom::compute_bounds(center, radius, radius_sq, c.coords);
        EXPECT_DOUBLE_EQ(center.x, c.center.x);
        EXPECT_DOUBLE_EQ(center.y, c.center.y);
        EXPECT_DOUBLE_EQ(center.z, c.center.z);
        EXPECT_DOUBLE_EQ(radius, c.radius);
        EXPECT_DOUBLE_EQ(radius_sq, c.radius * c.radius);
    }
}

TEST(bounds_running_maximum, keeps_a_larger_radius_given_in) {
    vec3 center(0, 0, 0);
    // The cube's largest value is 3 - 0 = 3, below the 100 given in, so the radius comes out as
    // sqrt(100) = 10.
    double radius = 0, radius_sq = 100;
    geom::compute_bounds(center, radius, radius_sq, cube(1.0));
    EXPECT_DOUBLE_EQ(radius, 10.0);
}

} // namespace
