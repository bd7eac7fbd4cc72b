// The following camera's offset and the free camera's steering.
#include "objects_fixture.hpp"

#include "core/world.hpp"
#include "objects/camera_follower.hpp"
#include "objects/camera_free.hpp"
#include "objects/planet.hpp"

#include <boost/any.hpp>

#include <cmath>

namespace {

// Each camera test runs at 50 steps per second and gets a fresh planet as the follow target; the
// fixture base puts the rate back afterwards.
class cameras : public objects_test {
protected:
    void SetUp() override {
        objects_test::SetUp();
        the_game.fps = 50;
        target = make<planet>();
    }
    // This is a view pose shared by the camera tests. The free camera keeps its rotation in view
    // but does not start from it.
    static anim_state some_view() {
        return anim_state(vec3(4, 5, 6), quat::make_rot(vec3(1, 0, 0), 0.4));
    }
    std::unique_ptr<planet> target;
};

TEST_F(cameras, a_follower_sits_behind_its_target_in_the_targets_axes) {
    // The expected position is the offset (0.5, 1, 1.5) turned by the target's rotation about y.
    // With a = 0 it is p + (0.5, 1, 1.5) = (2.5, 4, -2.5). The camera's own rotation is the
    // opposite turn, -a about y.
    for (double a : {0.0, 0.8, -2.5}) {
        SCOPED_TRACE(a);
        vec3 p(2, 3, -4);
        target->state = anim_state(p, quat::make_rot(vec3(0, 1, 0), a));
        camera_follower cam(*target, 960, 544, 0, 0, some_view());
        vec3 want = p + vec3(0.5 * std::cos(a) - 1.5 * std::sin(a), 1,
                             0.5 * std::sin(a) + 1.5 * std::cos(a));
        expect_near(cam.state.pos, want, 1e-12);
        expect_near(cam.state.rot, quat::make_rot(vec3(0, 1, 0), -a), 1e-12);
    }
}

TEST_F(cameras, a_follower_keeps_its_parts_and_its_copy_follows_only_when_asked) {
    target->draw_state.pos = vec3(40, 40, 40);
    camera_follower cam(*target, 480, 272, 480, 0, some_view());
    EXPECT_EQ(cam.name, "unnamed");
    EXPECT_EQ(cam.target_id, static_cast<int>(target->id));
    EXPECT_EQ(cam.viewport.width, 480);
    EXPECT_EQ(cam.viewport.height, 272);
    EXPECT_EQ(cam.viewport.x, 480);
    EXPECT_EQ(cam.viewport.y, 0);
    expect_near(cam.view.pos, vec3(4, 5, 6), 0);
    EXPECT_FALSE(cam.selected);
    // The entity pose counts, not the draw pose.
    expect_near(cam.state.pos, target->state.pos + vec3(0.5, 1, 1.5), 1e-12);

    // A stepped copy keeps the pose and view it was made with. Only an explicit follow call moves
    // it onto the moved target, and the original camera stays where it was.
    auto moved = step(*target);
    auto copy = step(cam);
    expect_near(copy->state.pos, cam.state.pos, 0);
    expect_near(copy->view.pos, vec3(4, 5, 6), 0);
    copy->follow(*moved);
    expect_near(copy->state.pos, moved->state.pos + vec3(0.5, 1, 1.5), 1e-12);
    expect_near(cam.state.pos, target->state.pos + vec3(0.5, 1, 1.5), 1e-12);
}

TEST_F(cameras, a_free_camera_starts_at_the_origin_whatever_its_view) {
    camera_free cam(480, 272, 0, 272, some_view());
    EXPECT_EQ(cam.name, "unnamed");
    expect_near(cam.state.pos, vec3(0, 0, 0), 0);
    expect_near(cam.state.rot, identity(), 0);
    expect_near(cam.view.rot, some_view().rot, 0);
    EXPECT_FALSE(cam.selected);
    EXPECT_EQ(cam.kinds, (std::list<int>{ev::cam_select, ev::move}));
    EXPECT_EQ(subscriptions(&cam, ev::cam_select), 1);
    EXPECT_EQ(subscriptions(&cam, ev::move), 1);

    // Adding both the camera and its copy to one world is expected to leave a single entry in all
    // and none in animated. The copy holds no move subscription.
    world w(0);
    cam.add_to(w);
    auto copy = step(cam);
    copy->add_to(w);
    EXPECT_EQ(w.all.size(), 1u);
    EXPECT_TRUE(w.animated.empty());
    EXPECT_EQ(subscriptions(copy.get(), ev::move), 0);
}

TEST_F(cameras, a_free_camera_moves_only_while_selected_along_its_own_axes) {
    camera_free cam(480, 272, 0, 272, some_view());
    cam.name = "cam1";
    // A forward move is ignored until a select event names this camera.
    ev::event forward = move_event(ev::moveforward, 1);
    cam.handle(&forward);
    expect_near(cam.state.pos, vec3(0, 0, 0), 0);

    ev::event select = cam_select("cam1");
    cam.handle(&select);
    EXPECT_TRUE(cam.selected);
    double a = 0.6;
    quat rot = quat::make_rot(vec3(1, 0, 0), a);
    cam.state.rot = rot;
    cam.handle(&forward);
    // At 50 steps per second a value of 1 moves 1/50 = 0.02 along the camera's turned z axis.
    expect_near(cam.state.pos, rot.rotate(vec3(0, 0, 1)) * 0.02, 1e-15);

    cam.state.pos = vec3(0, 0, 0);
    ev::event up = move_event(ev::moveup, 1);
    cam.handle(&up);
    // Turning (0, 1, 0) by a about x gives (0, cos a, sin a), so up moves along the camera's own y
    // axis.
    expect_near(cam.state.pos, vec3(0, std::cos(a), std::sin(a)) * 0.02, 1e-15);

    cam.state.pos = vec3(0, 0, 0);
    ev::event side = move_event(ev::movesideway, -2);
    cam.handle(&side);
    // A value of -2 moves -2/50 = -0.04 along x. The rotation is still about x, so the x axis is
    // unchanged.
    expect_near(cam.state.pos, vec3(-0.04, 0, 0), 1e-15);

    // A select that names another object clears selected, and moves are ignored again after it.
    ev::event other = cam_select("player");
    cam.handle(&other);
    EXPECT_FALSE(cam.selected);
    cam.handle(&forward);
    expect_near(cam.state.pos, vec3(-0.04, 0, 0), 1e-15);
}

TEST_F(cameras, free_camera_turns_are_about_its_own_axes) {
    quat start = quat::make_rot(vec3(0, 1, 0), 0.9);
    struct row {
        int kind;
        bool invert;
        vec3 axis;
    } rows[] = {
        {ev::pansideway, true, vec3(0, -1, 0)},
        {ev::lookupward, true, vec3(1, 0, 0)},
        {ev::lookupward, false, vec3(-1, 0, 0)},
        {ev::tilt, true, vec3(0, 0, 1)},
    };
    for (auto const& r : rows) {
        SCOPED_TRACE(r.kind);
        // The rows show look-up turning about +x with the flag set and about -x without it. The
        // fixture's TearDown restores the flag.
        the_settings.invert_yaxis = r.invert;
        camera_free cam(480, 272, 0, 0, anim_state());
        cam.selected = true;
        cam.state.rot = start;
        ev::event turn = move_event(r.kind, 1.5);
        cam.handle(&turn);
        // Each turn is the value over the rate, 1.5/50 = 0.03 radians, about the camera's own
        // axis. It is appended on the right of the start rotation and then normalised.
        quat want = quat::concat(start, quat::make_rot(r.axis, 1.5 / 50)).normalized();
        expect_near(cam.state.rot, want, 1e-15);
        expect_near(cam.state.pos, vec3(0, 0, 0), 0);
    }
}

TEST_F(cameras, payloads_of_the_wrong_type_throw) {
    camera_free cam(480, 272, 0, 0, anim_state());
    ev::event bad_select(ev::cam_select, 3);
    EXPECT_THROW(cam.handle(&bad_select), boost::bad_any_cast);
    // The camera is selected first because moves are acted on only while selected, so the move
    // payload is actually cast.
    cam.selected = true;
    ev::event bad_move(ev::move, std::string("x"));
    EXPECT_THROW(cam.handle(&bad_move), boost::bad_any_cast);
}

} // namespace
