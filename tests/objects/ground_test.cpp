// The ground rule that keeps walkers inside the landscape and on it.
#include "objects_fixture.hpp"

#include "objects/on_ground.hpp"

#include <cmath>

namespace {

class ground : public objects_test {};

TEST_F(ground, clamp_holds_x_and_z_inside_the_grid) {
    ASSERT_EQ(land().width, 100.0);
    ASSERT_EQ(land().depth, 100.0);
    struct row {
        double in;
        double out;
    } rows[] = {
        {-60, -50},      {-50, -50},   {70, 49.99999999}, {49.99999999, 49.99999999},
        {50, 50 - 1e-8}, {0.25, 0.25}, {-1e300, -50},     {1e300, 50 - 1e-8},
    };
    for (auto r : rows) {
        SCOPED_TRACE(r.in);
        // x and z are held in [-50, 50 - 1e-8], which is half the 100 width and depth on each
        // side. Values at or above 50 end just below it, and y passes through.
        vec3 c = clamp_to_landscape(land(), vec3(r.in, 7, r.in));
        EXPECT_EQ(c.x, r.out);
        EXPECT_EQ(c.y, 7);
        EXPECT_EQ(c.z, r.out);
    }
    double nan = std::nan("");
    // NaN passes through the clamp unchanged.
    EXPECT_TRUE(std::isnan(clamp_to_landscape(land(), vec3(nan, 0, nan)).x));
}

TEST_F(ground, walkers_stand_three_hundredths_above_the_terrain) {
    for (vec3 p : {vec3(0, 0, 0), vec3(12.3, 5, -7.7), vec3(-50, -3, 49.99999999)}) {
        // x and z are kept, and y is set 0.03 above the terrain height at that point.
        vec3 g = on_ground(land(), p);
        EXPECT_EQ(g.x, p.x);
        EXPECT_EQ(g.z, p.z);
        EXPECT_DOUBLE_EQ(g.y, land().ground_point(p).y + 0.03);
    }
}

} // namespace
