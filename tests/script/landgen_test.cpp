// The landscape generator's shapes and values, read the way the landscape
// reads them: through pyf::eval and the converters.
#include "core/vec3.hpp"
#include "script/pyfunctions.hpp"
#include "tests/script/python_test_support.hpp"
#include "tests/support/hex_bits.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace bp = boost::python;
using test_support::at_run_time;
using test_support::hex;
using test_support::py;
using test_support::raised;

namespace {

struct landscape_data {
    std::vector<std::vector<double>> h;
    std::vector<double> coords;
    std::vector<int> triangles;
    std::vector<double> normals;
    std::vector<double> texc;
    double tri_xsize = 0;
    double tri_zsize = 0;
};

landscape_data generate(double height, int xres, int zres, double width, double depth) {
    bp::str expression(bp::str("landscape_gen(%s,%s,%s,%s,%s)") %
                       bp::make_tuple(height, xres, zres, width, depth));
    bp::object result = pyf::eval(expression);
    bp::tuple t(result);
    EXPECT_EQ(bp::len(t), 7);
    landscape_data d;
    pyf::to_vector(t[0], d.h);
    pyf::to_vector(t[1], d.coords);
    pyf::to_vector(t[2], d.triangles);
    pyf::to_vector(t[3], d.normals);
    pyf::to_vector(t[4], d.texc);
    d.tri_xsize = bp::extract<double>(t[5]);
    d.tri_zsize = bp::extract<double>(t[6]);
    return d;
}

vec3 at(std::vector<double> const& v, int i) { return {v[3 * i], v[3 * i + 1], v[3 * i + 2]}; }

// The seven results worked out here in the orders the generator fixes, with
// plain doubles and the platform's cosine; vec3 only forms the triangles'
// cross products and normalises (by the reciprocal, as the script does).
class by_hand {
public:
    by_hand(double height, int xres, int zres, double width, double depth)
        : xres(xres), zres(zres) {
        d.tri_xsize = width / (xres - 1.0);
        d.tri_zsize = depth / (zres - 1.0);
        for (int z = 0; z < zres; ++z) {
            d.h.emplace_back();
            for (int x = 0; x < xres; ++x) {
                double cx = std::cos(at_run_time(30 * std::fabs(xres / 2.0 - x) / xres));
                double cz = std::cos(at_run_time(30 * std::fabs(zres / 2.0 - z) / zres));
                d.h.back().push_back(height / 2.0 * (cx + cz));
            }
        }
        for (int z = 0; z < zres; ++z)
            for (int x = 0; x < xres; ++x)
                d.coords.insert(d.coords.end(), {x * d.tri_xsize, d.h[z][x], z * d.tri_zsize});
        for (int z = 0; z + 1 < zres; ++z)
            for (int x = 0; x + 1 < xres; ++x)
                d.triangles.insert(d.triangles.end(),
                                   {x + z * xres, x + (z + 1) * xres, x + 1 + z * xres,
                                    x + 1 + (z + 1) * xres, x + 1 + z * xres, x + (z + 1) * xres});
        for (int z = 0; z < zres; ++z)
            for (int x = 0; x < xres; ++x) {
                vec3 n = vertex_sum(x, z).normalized();
                d.normals.insert(d.normals.end(), {n.x, n.y, n.z});
            }
        for (int z = 0; z < zres; ++z)
            for (int x = 0; x < xres; ++x)
                d.texc.insert(d.texc.end(), {x / (xres - 1.0) * 20, z / (zres - 1.0) * 20});
    }

    landscape_data d;

private:
    int xres, zres;

    vec3 triangle_normal(int cell, int corner) const {
        vec3 a = at(d.coords, d.triangles[6 * cell + corner]);
        vec3 b = at(d.coords, d.triangles[6 * cell + corner + 1]);
        vec3 c = at(d.coords, d.triangles[6 * cell + corner + 2]);
        return cross(b - a, c - a).normalized();
    }
    vec3 first(int x, int z) const { return triangle_normal(x + z * (xres - 1), 0); }
    vec3 second(int x, int z) const { return triangle_normal(x + z * (xres - 1), 3); }
    vec3 both(int x, int z) const { return first(x, z) + second(x, z); }

    // The triangles around a vertex in the generator's table order, a
    // bracketed pair (both) added first and then to the running sum.
    vec3 vertex_sum(int x, int z) const {
        int right = xres - 1, bottom = zres - 1;
        if (x == 0 && z == 0) return first(0, 0);
        if (x == right && z == bottom) return second(x - 1, z - 1);
        if (x == right && z == 0) return first(x - 1, 0) + second(x - 1, 0);
        if (x == 0 && z == bottom) return first(0, z - 1) + second(0, z - 1);
        if (z == 0) return both(x - 1, 0) + first(x, 0);
        if (z == bottom) return second(x - 1, z - 1) + both(x, z - 1);
        if (x == 0) return both(0, z - 1) + first(0, z);
        if (x == right) return second(x - 1, z - 1) + both(x - 1, z);
        return ((second(x - 1, z - 1) + both(x, z - 1)) + first(x, z)) + both(x - 1, z);
    }
};

// Bit for bit; on a mismatch names the first index that differs and how many do.
void expect_bits(std::vector<double> const& got, std::vector<double> const& want,
                 std::string const& what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    std::size_t differ = 0, first = 0;
    for (std::size_t i = 0; i < got.size(); ++i) {
        if (hex(got[i]) != hex(want[i]) && differ++ == 0) first = i;
    }
    EXPECT_EQ(differ, 0u) << what << " first differs at [" << first << "]: " << hex(got[first])
                          << " where " << hex(want[first]) << " was due";
}

}  // namespace

TEST(landscape_gen, shapes_of_the_seven_results) {
    landscape_data d = generate(1.0, 4, 3, 6.0, 4.0);
    ASSERT_EQ(d.h.size(), 3u);
    for (auto const& row : d.h) {
        EXPECT_EQ(row.size(), 4u);
    }
    EXPECT_EQ(d.coords.size(), 3u * 4 * 3);
    EXPECT_EQ(d.triangles.size(), 6u * 3 * 2);
    EXPECT_EQ(d.normals.size(), 3u * 4 * 3);
    EXPECT_EQ(d.texc.size(), 2u * 4 * 3);
    // Sequences are lists, the sizes floats.
    EXPECT_TRUE(py<bool>("[type(v).__name__ for v in landscape_gen(1.0, 4, 3, 6.0, 4.0)] == "
                         "['list'] * 5 + ['float'] * 2"));

    // Every cell's two triangles use exactly its four corners.
    for (int cell = 0; cell < 3 * 2; ++cell) {
        int x = cell % 3, z = cell / 3;
        std::set<int> corners(d.triangles.begin() + 6 * cell, d.triangles.begin() + 6 * cell + 6);
        EXPECT_EQ(corners, (std::set<int>{x + z * 4, x + 1 + z * 4, x + (z + 1) * 4,
                                          x + 1 + (z + 1) * 4}))
            << "cell " << cell;
    }
    for (int index : d.triangles) {
        EXPECT_LT(index, 12);
    }
    EXPECT_EQ(generate(1.0, 2, 2, 1.0, 1.0).triangles, (std::vector<int>{0, 2, 1, 3, 1, 2}));
}

// Generates the grid and checks every value bit for bit against by_hand.
landscape_data generate_as_by_hand(double height, int xres, int zres, double width,
                                   double depth) {
    landscape_data got = generate(height, xres, zres, width, depth);
    landscape_data want = by_hand(height, xres, zres, width, depth).d;
    EXPECT_EQ(got.h.size(), want.h.size());
    for (std::size_t z = 0; z < want.h.size() && z < got.h.size(); ++z) {
        expect_bits(got.h[z], want.h[z], "heights row " + std::to_string(z));
    }
    expect_bits(got.coords, want.coords, "coords");
    EXPECT_EQ(got.triangles, want.triangles);
    expect_bits(got.normals, want.normals, "normals");
    expect_bits(got.texc, want.texc, "texc");
    EXPECT_EQ(hex(got.tri_xsize), hex(want.tri_xsize));
    EXPECT_EQ(hex(got.tri_zsize), hex(want.tri_zsize));
    return got;
}

// On the 7 x 4 grid the orders show: for each kind of edge vertex and for the
// interior, every other order and grouping of the normals that are summed
// gives other bits at one vertex of that kind at least, and so do the sizes
// times the index, the texture coordinate as x * 20 / (xres - 1.0) and the
// height's 30 * (|...| / xres) in place of the orders kept here. (The corners
// sum one normal or one pair: no order to tell.) The 2 x 2 grid is all
// corners.
TEST(landscape_gen, every_value_as_the_fixed_orders_give_it) {
    {
        SCOPED_TRACE("7 x 4");
        generate_as_by_hand(1.3, 7, 4, 7.0, 10.0);
    }
    {
        SCOPED_TRACE("2 x 2");
        generate_as_by_hand(1.0, 2, 2, 1.0, 1.0);
    }
}

TEST(landscape_gen, the_programs_landscape) {
    landscape_data d = generate_as_by_hand(1.0, 50, 50, 100.0, 100.0);
    EXPECT_EQ(d.h[25][25], 1.0);
    EXPECT_EQ(hex(d.h[0][0]), hex(std::cos(at_run_time(15.0))));
    EXPECT_NEAR(d.h[0][0], -0.759688, 1e-6);
    std::size_t const last = d.coords.size() - 3;
    EXPECT_EQ(d.coords[last], 100.0);
    EXPECT_EQ(d.coords[last + 1], d.h[49][49]);
    EXPECT_EQ(d.coords[last + 2], 100.0);
    EXPECT_EQ(d.texc[0], 0.0);
    EXPECT_EQ(d.texc[1], 0.0);
    EXPECT_EQ(d.texc[d.texc.size() - 2], 20.0);
    EXPECT_EQ(d.texc[d.texc.size() - 1], 20.0);
    for (auto const& row : d.h) {
        for (double height : row) {
            EXPECT_LE(std::fabs(height), 1.0);
        }
    }
}

TEST(landscape_gen, flat_field_normals_point_straight_up) {
    landscape_data d = generate(0.0, 3, 4, 2.0, 3.0);
    for (std::size_t i = 0; i < d.normals.size(); i += 3) {
        EXPECT_EQ(at(d.normals, static_cast<int>(i / 3)).y, 1.0);
        EXPECT_EQ(d.normals[i], 0.0);
        EXPECT_EQ(d.normals[i + 2], 0.0);
    }
}

TEST(landscape_gen, a_single_row_divides_by_zero) {
    EXPECT_EQ(raised("landscape_gen(1.0, 1, 5, 10.0, 10.0)"), "ZeroDivisionError");
    EXPECT_EQ(raised("landscape_gen(1.0, 5, 1, 10.0, 10.0)"), "ZeroDivisionError");
}
