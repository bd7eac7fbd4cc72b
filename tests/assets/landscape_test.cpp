#include "assets/landscape.hpp"

#include "core/spatial.hpp"
#include "core/world.hpp"
#include "script/pyfunctions.hpp"
#include "tests/support/hex_bits.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using test_support::hex;

namespace {

// main's landscape, built once per test process.
landscape& terrain() {
    static landscape l(50, 50, 1.0, 100.0, 100.0);
    return l;
}

double ground(landscape& l, double x, double z, double y = 0) {
    return l.ground_point(vec3(x, y, z)).y;
}

TEST(landscape, has_the_id_sizes_pose_and_name_of_mains_terrain) {
    uint32_t id = entity::next_id;
    landscape l(50, 50, 1.0, 100.0, 100.0);
    EXPECT_EQ(l.id, id);
    EXPECT_EQ(l.name, "landscape");
    EXPECT_EQ(l.state.pos.x, -50);
    EXPECT_EQ(l.state.pos.y, 0);
    EXPECT_EQ(l.state.pos.z, -50);
    EXPECT_EQ(l.state.rot.w, 1);
    EXPECT_EQ(l.draw_state.pos.x, -50);
    EXPECT_EQ(l.draw_state.pos.z, -50);
    EXPECT_EQ(l.width, 100);
    EXPECT_EQ(l.depth, 100);
    EXPECT_EQ(l.tri_xsize, 100.0 / 49);
    EXPECT_EQ(l.tri_zsize, 100.0 / 49);
    ASSERT_EQ(l.heights.size(), 50u);
    for (auto const& row : l.heights)
        EXPECT_EQ(row.size(), 50u);
    EXPECT_EQ(l.coords.size(), 7500u);
    EXPECT_EQ(l.triangles.size(), 14406u);
    EXPECT_EQ(l.normals.size(), 7500u);
    EXPECT_EQ(l.texcoords.size(), 5000u);
    EXPECT_EQ(l.geom, nullptr);
    EXPECT_NE(l.coord_buffer, nullptr);
    EXPECT_NE(l.texcoord_buffer, nullptr);
}

TEST(landscape, hands_the_generator_floats_and_ints_in_python_notation) {
    pyf::exec("_lg_calls = []\n"
              "_lg_real = landscape_gen\n"
              "def landscape_gen(*a):\n"
              "    _lg_calls.append(repr(a))\n"
              "    return _lg_real(*a)\n");
    landscape l(50, 50, 1.0, 100.0, 100.0);
    std::string args = boost::python::extract<std::string>(pyf::eval(std::string("_lg_calls[0]")));
    pyf::exec("landscape_gen = _lg_real");
    EXPECT_EQ(args, "(1.0, 50, 50, 100.0, 100.0)");
}

TEST(landscape, registers_as_a_drawn_entity) {
    world w(0);
    terrain().add_to(w);
    EXPECT_EQ(w.all.at(terrain().id), &terrain());
    EXPECT_EQ(w.drawn.at(terrain().id), &terrain());
    EXPECT_TRUE(w.animated.empty());
}

TEST(ground_point, matches_the_terrain_at_known_points) {
    landscape& l = terrain();
    // The origin lies on the diagonal of cell (24, 24).
    EXPECT_NEAR(ground(l, 0, 0), 0.5 * (1 + std::cos(0.6)), 1e-9);
    EXPECT_NEAR(ground(l, -50, -50), std::cos(15.0), 1e-12);
    EXPECT_NEAR(ground(l, -50, -50), l.heights[0][0], 1e-12);
    double far = 50 - 1e-8;
    EXPECT_NEAR(ground(l, far, far), l.heights[49][49], 1e-6);
    // The query point's own height does not matter.
    for (double y : {-100.0, -1.0, 0.0, 3.5, 1e6})
        EXPECT_DOUBLE_EQ(ground(l, 12.3, -7.7, y), ground(l, 12.3, -7.7));
}

TEST(ground_point, returns_the_local_point_on_the_vertical_line) {
    vec3 g = terrain().ground_point(vec3(-10, 5, 20));
    EXPECT_NEAR(g.x, 40, 1e-9);
    EXPECT_NEAR(g.z, 70, 1e-9);
}

// The plane of one triangle of cell (col, row) of l at local (x, z).
double plane_height(landscape& l, int col, int row, bool first, double x, double z) {
    auto p = [&](int i, int j) { return vec3(i * l.tri_xsize, l.heights[j][i], j * l.tri_zsize); };
    vec3 a = first ? p(col, row) : p(col, row + 1);
    vec3 c = first ? p(col, row + 1) : p(col + 1, row + 1);
    return plane_intersect_line(a, p(col + 1, row), c, vec3(x, -1, z), vec3(x, 1, z)).y;
}

TEST(ground_point, agrees_from_both_triangles_on_the_shared_diagonal) {
    landscape& l = terrain();
    int col = 10, row = 30;
    for (double t : {0.1, 0.25, 0.5, 0.9}) {
        double x = (col + 1 - t) * l.tri_xsize, z = (row + t) * l.tri_zsize;
        double h = ground(l, x - 50, z - 50);
        EXPECT_NEAR(h, plane_height(l, col, row, true, x, z), 1e-9) << t;
        EXPECT_NEAR(h, plane_height(l, col, row, false, x, z), 1e-9) << t;
    }
}

// The generator's heights are a sum of a function of x and one of z, so both
// triangles of a cell lie in one plane; the i * j term twists every cell.
void make_uneven(landscape& l) {
    for (std::size_t j = 0; j < l.heights.size(); ++j)
        for (std::size_t i = 0; i < l.heights[j].size(); ++i)
            l.heights[j][i] = 0.9 * static_cast<double>(i * j) + 0.3 * i - 0.2 * j;
}

// The chosen triangle's plane bit for bit. Ties (u + v = 1) lie on the shared
// diagonal, where both planes agree up to rounding: see the next test.
TEST(ground_point, picks_the_triangle_by_the_nearer_corner) {
    landscape l(4, 3, 2.0, 30.0, 10.0);
    make_uneven(l);
    struct {
        int col, row;
        double u, v;
        bool first;
    } const cases[] = {
        {0, 0, 0.1, 0.1, true},  {0, 0, 0.2, 0.7, true},      {1, 1, 0.9, 0.8, false},
        {2, 0, 0.6, 0.6, false}, {1, 0, 0.49, 0.5, true},     {1, 0, 0.51, 0.5, false},
        {0, 1, 0.0, 0.0, true},  {1, 1, 0.999, 0.999, false},
    };
    for (auto const& c : cases) {
        double x = (c.col + c.u) * l.tri_xsize, z = (c.row + c.v) * l.tri_zsize;
        double chosen = plane_height(l, c.col, c.row, c.first, x, z);
        double other = plane_height(l, c.col, c.row, !c.first, x, z);
        ASSERT_GT(std::fabs(chosen - other), 1e-6)
            << "too flat to tell: " << c.col << c.row << " " << c.u;
        EXPECT_EQ(hex(ground(l, x - 15, z - 5)), hex(chosen))
            << c.col << c.row << " " << c.u << " " << c.v;
    }
}

// A point on the diagonal, where (1 - v)^2 + (1 - u)^2 equals v^2 + u^2, takes
// the second triangle. These points are exact in every step of the query and
// the two planes round them to other bits, so a >= in place of the > shows.
TEST(ground_point, a_tie_takes_the_second_triangle) {
    landscape l(4, 3, 2.0, 30.0, 10.0);
    make_uneven(l);
    struct {
        int col, row;
        double u;
    } const cases[] = {{1, 0, 0.75}, {1, 1, 0.625}, {2, 1, 0.3125}, {2, 0, 0.9375}};
    for (auto const& c : cases) {
        double v = 1 - c.u;
        ASSERT_EQ((1 - v) * (1 - v) + (1 - c.u) * (1 - c.u), v * v + c.u * c.u);
        double x = (c.col + c.u) * l.tri_xsize, z = (c.row + v) * l.tri_zsize;
        double second = plane_height(l, c.col, c.row, false, x, z);
        ASSERT_NE(hex(second), hex(plane_height(l, c.col, c.row, true, x, z)))
            << "the planes agree here: " << c.col << c.row << " " << c.u;
        EXPECT_EQ(hex(ground(l, x - 15, z - 5)), hex(second)) << c.col << c.row << " " << c.u;
    }
}

TEST(ground_point, stays_on_the_mesh_of_a_grid_with_xres_and_zres_apart) {
    landscape l(4, 3, 2.0, 30.0, 10.0);
    ASSERT_EQ(l.heights.size(), 3u);
    ASSERT_EQ(l.heights[0].size(), 4u);
    EXPECT_EQ(l.tri_xsize, 10.0);
    EXPECT_EQ(l.tri_zsize, 5.0);
    // At the grid points inside [0, size) the ground is the generated height.
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(ground(l, i * 10.0 - 15, j * 5.0 - 5), l.heights[j][i], 1e-9) << i << j;
    make_uneven(l);
    for (double x = 0.5; x < 30; x += 2.25)
        for (double z = 0.25; z < 10; z += 1.5) {
            int col = static_cast<int>(x / 10), row = static_cast<int>(z / 5);
            double h = ground(l, x - 15, z - 5);
            double first = plane_height(l, col, row, true, x, z);
            double second = plane_height(l, col, row, false, x, z);
            EXPECT_TRUE(h == first || h == second) << x << " " << z;
            // Inside its cell's corner heights, as a point of the mesh is.
            double lo = std::min({l.heights[row][col], l.heights[row][col + 1],
                                  l.heights[row + 1][col], l.heights[row + 1][col + 1]});
            double hi = std::max({l.heights[row][col], l.heights[row][col + 1],
                                  l.heights[row + 1][col], l.heights[row + 1][col + 1]});
            EXPECT_GE(h, lo - 1e-9);
            EXPECT_LE(h, hi + 1e-9);
        }
}

TEST(ground_point, gives_the_nearest_cells_plane_off_the_grid) {
    landscape& l = terrain();
    double inside = ground(l, 50 - 1e-8, 0);
    double outside = ground(l, 50 + 0.5, 0);
    EXPECT_TRUE(std::isfinite(outside));
    EXPECT_NEAR(outside, inside, 0.2);
    EXPECT_TRUE(std::isfinite(ground(l, -500, -500)));
}

TEST(landscape, fails_when_the_generator_cannot_make_the_grid) {
    // One vertex along x: the script divides by zero and reports it.
    EXPECT_THROW(landscape(1, 50, 1.0, 100.0, 100.0), boost::python::error_already_set);
    PyErr_Clear();
    // No vertex at all: refused by the script or, for an empty grid, here.
    EXPECT_ANY_THROW(landscape(0, 50, 1.0, 100.0, 100.0));
    PyErr_Clear();
}

} // namespace
