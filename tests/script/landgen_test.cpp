// The landscape generator's shapes and values, read the way the landscape
// reads them: through pyf::eval and the converters.
#include "core/vec3.hpp"
#include "script/pyfunctions.hpp"
#include "tests/script/python_test_support.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace bp = boost::python;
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

vec3 triangle_normal(landscape_data const& d, int a, int b, int c) {
    vec3 A = at(d.coords, a);
    return cross(at(d.coords, b) - A, at(d.coords, c) - A).normalized();
}

void expect_near(vec3 const& got, vec3 const& want, char const* what) {
    EXPECT_NEAR(got.x, want.x, 1e-12) << what;
    EXPECT_NEAR(got.y, want.y, 1e-12) << what;
    EXPECT_NEAR(got.z, want.z, 1e-12) << what;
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
    EXPECT_DOUBLE_EQ(d.tri_xsize, 2.0);
    EXPECT_DOUBLE_EQ(d.tri_zsize, 2.0);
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
    // Vertex (x, z) at (x * tri_xsize, h[z][x], z * tri_zsize).
    vec3 v = at(d.coords, 2 + 1 * 4);
    EXPECT_DOUBLE_EQ(v.x, 4.0);
    EXPECT_DOUBLE_EQ(v.y, d.h[1][2]);
    EXPECT_DOUBLE_EQ(v.z, 2.0);
}

TEST(landscape_gen, two_by_two_grid) {
    landscape_data d = generate(1.0, 2, 2, 1.0, 1.0);
    EXPECT_EQ(d.triangles, (std::vector<int>{0, 2, 1, 3, 1, 2}));
    vec3 first = triangle_normal(d, 0, 2, 1);
    vec3 second = triangle_normal(d, 3, 1, 2);
    expect_near(at(d.normals, 0), first, "vertex 0");
    expect_near(at(d.normals, 3), second, "vertex 3");
    expect_near(at(d.normals, 1), (first + second).normalized(), "vertex 1");
    expect_near(at(d.normals, 2), (first + second).normalized(), "vertex 2");
}

TEST(landscape_gen, vertex_normals_sum_the_triangles_around_them) {
    landscape_data d = generate(2.0, 5, 4, 10.0, 7.0);
    int const xres = 5;
    auto first = [&](int x, int z) {
        int c = x + z * (xres - 1);
        return triangle_normal(d, d.triangles[6 * c], d.triangles[6 * c + 1],
                               d.triangles[6 * c + 2]);
    };
    auto second = [&](int x, int z) {
        int c = x + z * (xres - 1);
        return triangle_normal(d, d.triangles[6 * c + 3], d.triangles[6 * c + 4],
                               d.triangles[6 * c + 5]);
    };
    // Interior vertex (2, 1): six triangles; top (1, 0); right column (4, 2).
    expect_near(at(d.normals, 2 + 1 * xres),
                (second(1, 0) + (first(2, 0) + second(2, 0)) + first(2, 1) +
                 (first(1, 1) + second(1, 1)))
                    .normalized(),
                "interior");
    expect_near(at(d.normals, 1), ((first(0, 0) + second(0, 0)) + first(1, 0)).normalized(),
                "top row");
    expect_near(at(d.normals, 4 + 2 * xres),
                (second(3, 1) + (first(3, 2) + second(3, 2))).normalized(), "right column");
    for (std::size_t i = 0; i < d.normals.size() / 3; ++i) {
        EXPECT_NEAR(at(d.normals, static_cast<int>(i)).length2(), 1.0, 1e-12);
        EXPECT_GT(d.normals[3 * i + 1], 0.0) << "normals point up";
    }
}

TEST(landscape_gen, the_programs_landscape) {
    landscape_data d = generate(1.0, 50, 50, 100.0, 100.0);
    EXPECT_DOUBLE_EQ(d.h[25][25], 1.0);
    EXPECT_DOUBLE_EQ(d.h[0][0], std::cos(15.0));
    EXPECT_NEAR(d.h[0][0], -0.759688, 1e-6);
    EXPECT_DOUBLE_EQ(d.tri_xsize, 100.0 / 49);
    std::size_t const last = d.coords.size() - 3;
    EXPECT_DOUBLE_EQ(d.coords[last], 100.0);
    EXPECT_DOUBLE_EQ(d.coords[last + 1], d.h[49][49]);
    EXPECT_DOUBLE_EQ(d.coords[last + 2], 100.0);
    EXPECT_EQ(d.texc[0], 0.0);
    EXPECT_EQ(d.texc[1], 0.0);
    EXPECT_DOUBLE_EQ(d.texc[d.texc.size() - 2], 20.0);
    EXPECT_DOUBLE_EQ(d.texc[d.texc.size() - 1], 20.0);
    EXPECT_DOUBLE_EQ(d.texc[2 * 3], 3 / 49.0 * 20);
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
