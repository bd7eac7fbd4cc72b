/*
 * Checks that each vbo factory returns a new no_vbo, each a distinct object that can be drawn, and
 * that saving a screenshot or loading a texture touches no file.
 */
#include "core/gfx.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

TEST(Gfx, FactoriesReturnNewDistinctBuffers) {
    std::set<gfx::vbo*> seen;
    std::vector<gfx::vbo*> made = {
        gfx::make_vertex_vbo({}),         gfx::make_vertex_vbo({1, 2, 3}),
        gfx::make_index_vbo({}, 0),       gfx::make_index_vbo({0, 1, 2, 3}, 1),
        gfx::make_normal_vbo({}),         gfx::make_texcoord_vbo({}),
        gfx::make_sized_vbo(0),           gfx::make_sized_vbo(12),
    };
    for (gfx::vbo* b : made) {
        ASSERT_NE(b, nullptr);
        EXPECT_NE(dynamic_cast<gfx::no_vbo*>(b), nullptr);
        // insert returns false for a pointer seen before, so any repeated buffer fails here.
        EXPECT_TRUE(seen.insert(b).second);
        b->draw();
    }
}

TEST(Gfx, ScreenshotsAndTexturesTouchNoFile) {
    // mkdtemp replaces the six X with a unique name and creates the directory, which remove_all
    // deletes at the end.
    char dir[] = "/tmp/gfx_test_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::filesystem::path const shots = std::filesystem::path(dir) / "screenshots";
    std::filesystem::create_directory(shots);
    gfx::save_screenshot((shots / "2026-01-02_03:04:05-00000001.tga").string());
    EXPECT_TRUE(std::filesystem::is_empty(shots));
    // An image that is missing is no error: it is never read.
    EXPECT_NO_THROW(gfx::texture((std::filesystem::path(dir) / "missing.png").string(), 0));
    std::filesystem::remove_all(dir);
}
