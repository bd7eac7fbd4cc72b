// The index work of the frame-animated geometry, on small hand-made arrays.
#include "assets/frame_anim_geom.hpp"
#include "script/to_vector.hpp"

#include <gtest/gtest.h>

namespace {

std::vector<std::vector<int>> ten_triangles() {
    std::vector<std::vector<int>> t;
    for (int i = 0; i < 10; ++i)
        t.push_back({3 * i, 3 * i + 1, 3 * i + 2});
    return t;
}

TEST(group_indices, cover_first_to_last_listed_triangle_whatever_lies_between) {
    std::vector<int> flat = flatten_vector(ten_triangles());
    frame_anim_geom::group g{"g", {2, 5, 9}, 0, 0};
    std::vector<int> expected;
    for (int i = 6; i < 30; ++i)
        expected.push_back(i);
    EXPECT_EQ(frame_anim_geom::group_indices(flat, g), expected);

    frame_anim_geom::group one{"one", {4}, 0, 0};
    EXPECT_EQ(frame_anim_geom::group_indices(flat, one), (std::vector<int>{12, 13, 14}));

    // Last one below first: an empty range, as the files have always had it.
    frame_anim_geom::group empty{"empty", {5, 4}, 0, 0};
    EXPECT_TRUE(frame_anim_geom::group_indices(flat, empty).empty());
}

TEST(vertex_texcoords, first_corner_with_a_pair_other_than_zero_wins) {
    // Triangles 0 and 1 share vertices 1 and 2.
    std::vector<std::vector<int>> tris{{0, 1, 2}, {2, 1, 3}};
    std::vector<std::vector<double>> records{
        {0.1, 0.2, 0.0, 0.0, 0.5, 0.6}, // vertex 1 gets (0, 0): still open
        {0.7, 0.8, 0.3, 0.4, 0.9, 1.0}, // vertex 2 is set already; vertex 1 now set
    };
    std::vector<double> uv = frame_anim_geom::vertex_texcoords(5, tris, records);
    EXPECT_EQ(uv, (std::vector<double>{0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.9, 1.0, 0, 0}));
}

} // namespace
