// The game's own model files, read through the embedded scripts.
#include "assets/frame_anim_geom.hpp"
#include "assets/rwxgeom.hpp"
#include "script/pyfunctions.hpp"
#include "tests/script/mm3d_builder.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace {

// Each model is drawn once after the checks, so its buffers must also be usable for drawing.
TEST(rwx_models, load_with_their_scale_and_bounds) {
    struct {
        char const* file;
        double scale;
        char const* name;
        std::size_t vertices, quads;
        double half_edge; // of the scaled cube; 0 for other shapes
    } const cases[] = {
        {"data/cube.rwx", 1.0, "cube", 8, 6, 0.5},
        {"data/playercube.rwx", 4.0, "playercube", 8, 6, 2.0},
        {"data/smallcube.rwx", 3.0, "smallcube", 8, 6, 0.75},
        {"data/L.rwx", 1.0, "L", 12, 10, 0},
    };
    for (auto const& c : cases) {
        rwxgeom g(c.file, c.scale);
        EXPECT_EQ(g.name, c.name) << c.file;
        EXPECT_EQ(g.coords.size(), 3 * c.vertices) << c.file;
        EXPECT_EQ(g.quads.size(), 4 * c.quads) << c.file;
        EXPECT_NE(g.coord_buffer, nullptr);
        EXPECT_NE(g.quad_buffer, nullptr);
        EXPECT_NE(g.sized_buffer, nullptr);
        // Loaded indices must lie below the vertex count, so the file's indices, counted from 1,
        // have been shifted to count from 0.
        for (int q : g.quads)
            EXPECT_LT(static_cast<std::size_t>(q), c.vertices) << c.file;
        // Every coordinate of a cube is ±half_edge, so the mean is the origin and the expected
        // radius is sqrt(3 h^2). The playercube at scale 4 gives h = 2 and sqrt(12).
        if (c.half_edge > 0) {
            for (double v : g.coords)
                EXPECT_EQ(std::fabs(v), c.half_edge) << c.file;
            EXPECT_DOUBLE_EQ(g.center.length2(), 0) << c.file;
            EXPECT_DOUBLE_EQ(g.radius, std::sqrt(3.0) * c.half_edge) << c.file;
        }
        g.draw(false);
    }
}

TEST(rwx_models, the_L_is_an_L) {
    rwxgeom g("data/L.rwx", 1.0);
    // Twelve corners of a 2 x 3 x 1 L: every x in {-1, 0, 1}, y in {-1.5, -0.5, 1.5}.
    double low_y = 0, high_y = 0;
    // Steps over whole vertices: i + 1 is y and i + 2 is z. Starting low_y and high_y at 0 works
    // because 0 lies within the L's y range.
    for (std::size_t i = 0; i < g.coords.size(); i += 3) {
        low_y = std::min(low_y, g.coords[i + 1]);
        high_y = std::max(high_y, g.coords[i + 1]);
        EXPECT_EQ(std::fabs(g.coords[i + 2]), 0.5);
    }
    EXPECT_EQ(low_y, -1.5);
    EXPECT_EQ(high_y, 1.5);
}

// A function static loads the dwarf once for all its tests, so a test that moves its frame changes
// it for the others.
class dwarf : public ::testing::Test {
protected:
    static frame_anim_geom& model() {
        static frame_anim_geom g("data/dwarf/dwarfframes2.mm3d");
        return g;
    }
};

TEST_F(dwarf, loads_the_walk_cycle_with_groups_materials_and_textures) {
    frame_anim_geom& g = model();
    EXPECT_EQ(g.name, "data/dwarf/dwarfframes2.mm3d");
    ASSERT_EQ(g.frames.size(), 13u);
    for (auto const& f : g.frames)
        EXPECT_EQ(f.size(), 48u * 3);
    EXPECT_EQ(g.triangles.size(), 72u);
    EXPECT_EQ(g.texcoords.size(), 72u);
    for (auto const& r : g.texcoords)
        EXPECT_EQ(r.size(), 6u);
    EXPECT_EQ(g.texture_paths, (std::vector<std::string>{"dwarf_skin.png", "dwarf_tunic.png"}));
    EXPECT_EQ(g.textures.size(), 2u);
    ASSERT_EQ(g.materials.size(), 2u);
    EXPECT_EQ(g.materials[1].name, "tunic");
    EXPECT_EQ(g.materials[1].texture, 1);
    ASSERT_EQ(g.groups.size(), 3u);
    EXPECT_EQ(g.groups[2].name, "legs");
    EXPECT_EQ(g.groups[2].material, 1);
    EXPECT_EQ(g.groups[2].tri_idxs.front(), 48);
    EXPECT_EQ(g.groups[2].tri_idxs.back(), 71);
    EXPECT_EQ(g.frame_buffers.size(), 13u);
    EXPECT_EQ(g.group_buffers.size(), 3u);
    EXPECT_NE(g.uv_buffer, nullptr);
    // This holds in any test order, because the frame test ends with reset_frame.
    EXPECT_EQ(g.frame, 0);
}

TEST_F(dwarf, is_scaled_to_unit_height_and_moves_in_its_walk) {
    frame_anim_geom& g = model();
    double low = 1e9, high = -1e9;
    // Starting at 1 and stepping by 3 reads only the y values of the first frame.
    for (std::size_t i = 1; i < g.frames[0].size(); i += 3) {
        low = std::min(low, g.frames[0][i]);
        high = std::max(high, g.frames[0][i]);
    }
    EXPECT_NEAR(high - low, 1.0, 1e-6);
    // The walk moves the legs: the frames differ from the standing one.
    EXPECT_NE(g.frames[4], g.frames[0]);
}

TEST(misfit_model, is_bounded_by_the_first_frame_of_its_walk) {
    pyf::exec(test_support::mm3d_builder);
    pyf::exec("write_model('assets_test_bounds.mm3d', mm3d())");
    // The constructor has read the file, so it can be removed before the checks.
    frame_anim_geom g("assets_test_bounds.mm3d");
    std::remove("assets_test_bounds.mm3d");
    // The still pose scaled to unit height; the later frames move along x and z.
    EXPECT_EQ(g.frames[0], (std::vector<double>{0, -0.25, 0, 0.5, 0.75, 0, 0, 0.25, 1}));
    // The centre is the mean of the three vertices: x is (0 + 0.5 + 0) / 3, y is (-0.25 + 0.75 +
    // 0.25) / 3 and z is 1 / 3.
    EXPECT_EQ(g.center.x, 1.0 / 6);
    EXPECT_EQ(g.center.y, 0.25);
    EXPECT_EQ(g.center.z, 1.0 / 3);
    // The largest | |p|^2 - |c|^2 |, at (0, 0.25, 1): 153/144 - 29/144.
    EXPECT_DOUBLE_EQ(g.radius, std::sqrt(124.0 / 144));
}

// After reset_frame, next_frame runs 1 to 12 and then wraps to 1, never back to 0, so frame 0
// comes only from reset_frame.
TEST_F(dwarf, frame_counter_runs_one_to_twelve_and_resets_to_zero) {
    frame_anim_geom& g = model();
    g.reset_frame();
    std::vector<int> seen;
    for (int i = 0; i < 14; ++i) {
        g.next_frame();
        seen.push_back(g.frame);
        // Drawing at each step draws every frame from 1 to 12 at least once.
        g.draw(false);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2}));
    // Starting from 11 by hand shows that the step to 12 is a plain step and not a wrap.
    g.frame = 11;
    g.next_frame();
    EXPECT_EQ(g.frame, 12);
    g.reset_frame();
    EXPECT_EQ(g.frame, 0);
}

} // namespace
