#include "recording_settings.hpp"

#include "core/event.hpp"
#include "core/game_record.hpp"
#include "core/globals.hpp"
#include "core/settings.hpp"
#include "core/timer.hpp"
#include "core/world.hpp"
#include "loop/anim_thread.hpp"
#include "loop/draw_thread.hpp"
#include "loop/kbd.hpp"
#include "loop/start_objects.hpp"
#include "loop/xbox360pad.hpp"
#include "objects/camera.hpp"
#include "objects/camera_follower.hpp"
#include "objects/camera_free.hpp"
#include "tests/support/child_process.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Lists every kind's subscribers when "anim_info" reaches it, then quits.
struct subscription_lister : ev::handler {
    subscription_lister() : ev::handler({ev::anim_info}) {}
    void handle(ev::event const*) override {
        for (auto const& kind : the_game.mediator.subscribers) {
            if (kind.first == ev::anim_info)
                continue;
            std::cout << kind.first << ":";
            for (ev::handler* h : kind.second)
                std::cout << " " << name_of(h);
            std::cout << "\n";
        }
        the_game.mediator.post(new ev::event(ev::quit, std::string("listed")));
    }
    static std::string name_of(ev::handler* h) {
        if (auto* e = dynamic_cast<entity*>(h))
            return e->name;
        if (dynamic_cast<draw_thread*>(h))
            return "draw-loop";
        if (dynamic_cast<anim_thread*>(h))
            return "simulation-loop";
        if (dynamic_cast<xbox360pad::pad*>(h))
            return "pad";
        return "?";
    }
};

struct start_up {
    // "id name" for every entity, then the cameras' viewports.
    std::string listing;
    // Per camera: the view pose's position, then its rotation's x, y, z, w.
    std::vector<std::vector<double>> views;
    // "kind: subscribers" as the first step finds them, then the quit.
    std::string subscriptions;
};

// Starts up in a child, where the ids start from 1, as main does, with a pad
// that reads a pipe; the first step lists the subscriptions and quits.
start_up start_in_child(bool four_cams) {
    child_result const r = run_in_child([four_cams] {
        entity::next_id = 1;
        if (!the_timer)
            the_timer = new timer;
        the_kbd = new kbd;
        the_settings.width = 960;
        the_settings.height = 544;
        int fds[2];
        if (pipe(fds) != 0)
            return;
        setenv("GAME_PAD_DEVICE", ("/dev/fd/" + std::to_string(fds[0])).c_str(), 1);
        recording_settings const settings(single_thread, true, false);
        world start(0);
        start_objects objects(start, four_cams);
        for (auto const& entry : start.all)
            std::cout << entry.first << " " << entry.second->name << "\n";
        for (camera* c : objects.cameras)
            std::cout << c->name << (dynamic_cast<camera_follower*>(c) ? " follows " : " free ") << c->viewport.width
                      << "x" << c->viewport.height << "+" << c->viewport.x << "+" << c->viewport.y << "\n";
        std::cout << std::setprecision(17);
        for (camera* c : objects.cameras) {
            anim_state const& v = c->view;
            std::cout << "view " << v.pos.x << " " << v.pos.y << " " << v.pos.z << " " << v.rot.x << " " << v.rot.y
                      << " " << v.rot.z << " " << v.rot.w << "\n";
        }
        std::cout << "run\n";
        // As main does: the draw loop after the objects; the run adds the rest.
        draw_thread loop(false);
        subscription_lister lister;
        // Delivered by the first step, before the step moves any subscription.
        the_game.mediator.post(new ev::event(ev::anim_info, boost::any()));
        loop.run(start);
    });
    EXPECT_EQ(r.status, 0);
    start_up s;
    std::string::size_type const views = r.out.find("view ");
    std::string::size_type const run = r.out.find("run\n");
    s.listing = r.out.substr(0, std::min(views, run));
    s.subscriptions = run == std::string::npos ? "" : r.out.substr(run + 4);
    std::istringstream lines(views == std::string::npos ? "" : r.out.substr(views, run - views));
    std::string word;
    while (lines >> word) {
        s.views.emplace_back(7);
        for (double& value : s.views.back())
            lines >> value;
    }
    return s;
}

// The kinds from "quit" on: the draw loop, which main builds, before the
// simulation loop and the pad, which the run builds in this order.
std::string const loops_and_pad = "5: draw-loop simulation-loop pad\n"
                                  "6: draw-loop simulation-loop\n7: draw-loop simulation-loop\n"
                                  "8: draw-loop simulation-loop\n9: draw-loop\n10: draw-loop\n"
                                  "11: draw-loop\n12: draw-loop\n"
                                  "draw_thread quit: listed\n";

void expect_views(std::vector<std::vector<double>> const& views, std::vector<std::vector<double>> const& expected) {
    ASSERT_EQ(views.size(), expected.size());
    for (std::size_t i = 0; i < views.size(); ++i)
        for (std::size_t k = 0; k < 7; ++k)
            EXPECT_NEAR(views[i][k], expected[i][k], 1e-12) << "camera " << i + 1 << " value " << k;
}

} // namespace

TEST(StartObjects, OneCameraFollowsThePlayerOverTheWholeScreen) {
    start_up const s = start_in_child(false);
    EXPECT_EQ(s.listing, "1 landscape\n2 L\n3 planet\n4 follower\n5 player\n6 sky\n7 cam1\n8 lightu\n"
                         "9 enemy0\n10 enemy1\n11 enemy2\n12 enemy3\n13 enemy4\n"
                         "cam1 follows 960x544+0+0\n");
    // At the origin with the identity rotation, which normalising keeps.
    EXPECT_EQ(s.views, (std::vector<std::vector<double>>{{0, 0, 0, 0, 0, 0, 1}}));
    EXPECT_EQ(s.subscriptions, "1: player\n2: player\n3: enemy0 enemy1 enemy2 enemy3 enemy4\n4: player\n" + loops_and_pad);
}

TEST(StartObjects, FourCamerasShareTheScreenInQuarters) {
    start_up const s = start_in_child(true);
    EXPECT_EQ(s.listing, "1 landscape\n2 L\n3 planet\n4 follower\n5 player\n6 sky\n"
                         "7 cam1\n8 cam2\n9 cam3\n10 cam4\n11 lightu\n"
                         "12 enemy0\n13 enemy1\n14 enemy2\n15 enemy3\n16 enemy4\n"
                         "cam1 free 480x272+0+272\ncam2 follows 480x272+480+272\n"
                         "cam3 free 480x272+0+0\ncam4 free 480x272+480+0\n");

    // s1 to s3: tilted about x by -0.196349540625.
    double const h = -0.196349540625 / 2;
    // s4 looks from (0, 1, 3) at (0, -1.5, 0), whatever its own position: the
    // rows s = (3, 0, 0) / l, u = (0, 9, -7.5) / l^2 and f = (0, -2.5, -3) / l,
    // l = sqrt(15.25), whose quaternion is normalised, since s is not a unit.
    double const l = std::sqrt(15.25);
    double const r = std::sqrt(3 / l + 9 / 15.25 - 3 / l + 1);
    double const x = (-2.5 / l + 7.5 / 15.25) * (0.5 / r);
    double const w = 0.5 * r;
    double const n = std::hypot(x, w);
    expect_views(s.views, {
                              {0, 1, 1, std::sin(h), 0, 0, std::cos(h)},
                              {0, 1, 2, std::sin(h), 0, 0, std::cos(h)},
                              {0, 1, 3, std::sin(h), 0, 0, std::cos(h)},
                              {0, 1, 4, x / n, 0, 0, w / n},
                          });
    // The entity handlers in the order start-up made them, which is id order.
    EXPECT_EQ(s.subscriptions, "1: player cam1 cam3 cam4\n2: player cam1 cam3 cam4\n"
                               "3: enemy0 enemy1 enemy2 enemy3 enemy4\n4: player\n" +
                                   loops_and_pad);
}
