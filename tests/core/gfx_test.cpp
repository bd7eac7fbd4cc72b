#include "core/gfx.hpp"
#include "core/world.hpp"

#include <gtest/gtest.h>

#include <set>
#include <sys/stat.h>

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
        EXPECT_TRUE(seen.insert(b).second);
        b->draw();
    }
}

TEST(Gfx, HooksDoNothing) {
    gfx::init();
    EXPECT_TRUE(gfx::window_open());
    EXPECT_TRUE(gfx::window_open());
    gfx::pump_events();
    world w(0);
    gfx::draw_world(&w);
    gfx::sphere(0.05);
    gfx::save_screenshot("screenshots/none-00000001.tga");
    struct stat st;
    EXPECT_NE(stat("screenshots/none-00000001.tga", &st), 0);
    gfx::texture missing("no/such/file.png", 0);
    missing.bind();
    gfx::texture copy(missing);
    std::vector<gfx::texture> list(3, copy);
    gfx::shutdown();
}
