#include "core/settings.hpp"
#include "core/world.hpp"
#include "loop/start_objects.hpp"
#include "objects/camera.hpp"
#include "objects/camera_follower.hpp"
#include "objects/camera_free.hpp"
#include "tests/support/child_process.hpp"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

namespace {

// Builds the start world in a child, where the ids start from 1, and lists
// "id name" for every entity, then the cameras' viewports.
std::string start_world_listing(bool four_cams) {
    child_result const r = run_in_child([four_cams] {
        entity::next_id = 1;
        the_settings.width = 960;
        the_settings.height = 544;
        world start(0);
        start_objects objects(start, four_cams);
        for (auto const& entry : start.all)
            std::cout << entry.first << " " << entry.second->name << "\n";
        for (camera* c : objects.cameras)
            std::cout << c->name << (dynamic_cast<camera_follower*>(c) ? " follows " : " free ") << c->viewport.width
                      << "x" << c->viewport.height << "+" << c->viewport.x << "+" << c->viewport.y << "\n";
    });
    EXPECT_EQ(r.status, 0);
    return r.out;
}

} // namespace

TEST(StartObjects, OneCameraFollowsThePlayerOverTheWholeScreen) {
    EXPECT_EQ(start_world_listing(false), "1 landscape\n2 L\n3 planet\n4 follower\n5 player\n6 sky\n7 cam1\n8 lightu\n"
                                          "9 enemy0\n10 enemy1\n11 enemy2\n12 enemy3\n13 enemy4\n"
                                          "cam1 follows 960x544+0+0\n");
}

TEST(StartObjects, FourCamerasShareTheScreenInQuarters) {
    EXPECT_EQ(start_world_listing(true), "1 landscape\n2 L\n3 planet\n4 follower\n5 player\n6 sky\n"
                                         "7 cam1\n8 cam2\n9 cam3\n10 cam4\n11 lightu\n"
                                         "12 enemy0\n13 enemy1\n14 enemy2\n15 enemy3\n16 enemy4\n"
                                         "cam1 free 480x272+0+272\ncam2 follows 480x272+480+272\n"
                                         "cam3 free 480x272+0+0\ncam4 free 480x272+480+0\n");
}
