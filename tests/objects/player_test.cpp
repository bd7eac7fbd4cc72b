// The player: events add up amounts, animate turns them into a pose.
#include "objects_fixture.hpp"

#include "assets/frame_anim_geom.hpp"
#include "core/mediator.hpp"
#include "objects/player.hpp"
#include "objects/projectile.hpp"

#include <boost/any.hpp>

#include <cmath>
#include <limits>

namespace {

// Each test gets a fresh player at 50 steps per second.
class player_object : public objects_test {
protected:
    void SetUp() override {
        objects_test::SetUp();
        the_game.fps = 50;
        p = make<player>(land());
    }
    void TearDown() override {
        // Shots the player spawned are deleted here and the list is cleared before the base
        // restores the rate.
        for (entity* e : p->spawned)
            delete e;
        p->spawned.clear();
        objects_test::TearDown();
    }
    void deliver(ev::event const& e) { p->handle(&e); }
    // Reads the walk frame from the player's geometry. The copies share that geometry, so the
    // value reflects the latest step.
    int frame() const { return static_cast<frame_anim_geom*>(p->geom)->frame; }

    std::unique_ptr<player> p;
};

TEST_F(player_object, starts_on_the_ground_at_the_origin_selected_and_subscribed) {
    EXPECT_EQ(p->name, "player");
    // The player starts at the origin, 0.03 above the terrain.
    expect_near(p->state.pos, vec3(0, land().ground_point(vec3(0, 0, 0)).y + 0.03, 0), 0);
    expect_near(p->state.rot, identity(), 0);
    EXPECT_TRUE(p->selected);
    EXPECT_EQ(p->anim_tick, 0);
    EXPECT_EQ(p->land, &land());
    EXPECT_EQ(p->kinds, (std::list<int>{ev::cam_select, ev::shoot, ev::move}));
    for (int kind : {ev::cam_select, ev::shoot, ev::move})
        EXPECT_EQ(subscriptions(p.get(), kind), 1);
    EXPECT_EQ(p->side_speed + p->forward_speed + p->yaw_speed + p->pitch_speed, 0);
}

TEST_F(player_object, move_events_add_amounts_by_the_rate) {
    struct row {
        int kind;
        double side, forward, yaw, pitch;
    } rows[] = {
        {ev::movesideway, 0.04, 0, 0, 0},
        {ev::moveforward, 0, 0.04, 0, 0},
        {ev::pansideway, 0, 0, 0.04, 0},
        {ev::lookupward, 0, 0, 0, -0.02},
        {ev::moveup, 0, 0, 0, 0},
        {ev::tilt, 0, 0, 0, 0},
        {17, 0, 0, 0, 0},
    };
    for (auto r : rows) {
        SCOPED_TRACE(r.kind);
        // Amounts are cleared between rows so that each row sees only its own two events added up.
        p->clear_motion();
        deliver(move_event(r.kind, 1));
        deliver(move_event(r.kind, 1));
        // At 50 steps per second, a value of 1 adds 2/50 = 0.04 to side, forward or yaw, and -1/50
        // = -0.02 to pitch. moveup, tilt and the unknown kind 17 change nothing.
        EXPECT_DOUBLE_EQ(p->side_speed, 2 * r.side);
        EXPECT_DOUBLE_EQ(p->forward_speed, 2 * r.forward);
        EXPECT_DOUBLE_EQ(p->yaw_speed, 2 * r.yaw);
        EXPECT_DOUBLE_EQ(p->pitch_speed, 2 * r.pitch);
    }
    the_game.fps = 25;
    p->clear_motion();
    deliver(move_event(ev::moveforward, 0.5));
    // At 25 steps per second, 0.5 gives 2 * 0.5 / 25 = 0.04.
    EXPECT_DOUBLE_EQ(p->forward_speed, 0.04);
}

TEST_F(player_object, cam_select_decides_whether_shoot_and_move_are_taken) {
    deliver(cam_select("cam2"));
    EXPECT_FALSE(p->selected);
    deliver(move_event(ev::moveforward, 1));
    deliver(ev::event(ev::shoot, std::string()));
    // While deselected, the player ignores both move and shoot.
    EXPECT_EQ(p->forward_speed, 0);
    EXPECT_TRUE(p->spawned.empty());

    // The name must match exactly, and a trailing space does not select.
    deliver(cam_select("player "));
    EXPECT_FALSE(p->selected);
    deliver(cam_select("player"));
    EXPECT_TRUE(p->selected);
    deliver(move_event(ev::moveforward, 1));
    EXPECT_DOUBLE_EQ(p->forward_speed, 0.04);
}

TEST_F(player_object, the_mediator_delivers_to_the_player) {
    the_game.mediator.post(new ev::event(move_event(ev::movesideway, -1)));
    the_game.mediator.dispatch_pending();
    // Once posted and dispatched, -1 sideways reaches the player as -2/50 = -0.04.
    EXPECT_DOUBLE_EQ(p->side_speed, -0.04);
}

TEST_F(player_object, payloads_of_the_wrong_type_throw) {
    EXPECT_THROW(deliver(ev::event(ev::cam_select, 5)), boost::bad_any_cast);
    EXPECT_THROW(deliver(ev::event(ev::move, std::string("x"))), boost::bad_any_cast);
    // A shoot payload is never read.
    EXPECT_NO_THROW(deliver(ev::event(ev::shoot, 3.5)));
}

TEST_F(player_object, a_shot_starts_in_front_of_the_player_with_its_rotation) {
    vec3 start = p->state.pos;
    deliver(ev::event(ev::shoot, std::string()));
    ASSERT_EQ(p->spawned.size(), 1u);
    auto* shot = dynamic_cast<projectile*>(p->spawned.front());
    ASSERT_NE(shot, nullptr);
    // With no turn, the shot starts 0.8 up and 0.5 along -z from the player, with the identity
    // rotation.
    expect_near(shot->state.pos, start + vec3(0, 0.8, -0.5), 1e-12);
    expect_near(shot->state.rot, identity(), 0);

    // Turned by a about the vertical: the offset is read through the conjugate.
    double a = 0.7;
    p->state.rot = quat::make_rot(vec3(0, 1, 0), a);
    deliver(ev::event(ev::shoot, std::string()));
    ASSERT_EQ(p->spawned.size(), 2u);
    auto* turned = dynamic_cast<projectile*>(p->spawned.back());
    // With a = 0.7 the offset becomes (0.5 sin a, 0.8, -0.5 cos a), about (0.322, 0.8, -0.382),
    // and the shot takes the player's rotation.
    expect_near(turned->state.pos, start + vec3(0.5 * std::sin(a), 0.8, -0.5 * std::cos(a)), 1e-12);
    expect_near(turned->state.rot, p->state.rot, 0);
}

TEST_F(player_object, a_step_moves_along_own_axes_and_clears_the_copys_amounts) {
    deliver(move_event(ev::moveforward, 10));
    deliver(move_event(ev::movesideway, 5));
    auto c = step(*p);
    // 10 forward gives 2*10/50 = 0.4 in z and 5 sideways gives 0.2 in x. With the identity
    // rotation, the step adds exactly these amounts.
    vec3 expected(0.2, 0, 0.4);
    EXPECT_DOUBLE_EQ(c->state.pos.x, expected.x);
    EXPECT_DOUBLE_EQ(c->state.pos.z, expected.z);
    EXPECT_DOUBLE_EQ(c->state.pos.y, land().ground_point(c->state.pos).y + 0.03);
    // The copy's amounts are zeroed, while the receiver keeps both its amounts and its pose.
    EXPECT_EQ(c->side_speed + c->forward_speed + c->yaw_speed + c->pitch_speed, 0);
    EXPECT_DOUBLE_EQ(p->forward_speed, 0.4);
    EXPECT_DOUBLE_EQ(p->side_speed, 0.2);
    EXPECT_EQ(p->state.pos.x, 0);
}

TEST_F(player_object, yaw_turns_about_the_vertical_and_pitch_about_the_own_side_axis) {
    double a = 0.3;
    p->yaw_speed = a;
    auto c = step(*p);
    // One step with a yaw of 0.3 turns the rotation 0.3 about y.
    expect_near(c->state.rot, quat::make_rot(vec3(0, 1, 0), a), 1e-12);
    c->forward_speed = 1;
    auto d = step(*c);
    // Forward 1 then moves along the turned z axis to (-sin 0.3, cos 0.3) in x and z, about
    // (-0.296, 0.955).
    EXPECT_NEAR(d->state.pos.x, -std::sin(a), 1e-12);
    EXPECT_NEAR(d->state.pos.z, std::cos(a), 1e-12);

    d->pitch_speed = 0.2;
    auto e = step(*d);
    // Pitch goes on the left of the old rotation, whereas yaw went on the right.
    quat want = quat::concat(quat::make_rot(vec3(1, 0, 0), 0.2), d->state.rot).normalized();
    expect_near(e->state.rot, want, 1e-12);
}

// One step from a turned pose with all four amounts, bit for bit: both moves
// along the old rotation's axes, then each product normalised as a copy (by
// the reciprocal), the yaw on the right, the pitch on the left. Dividing in
// place, normalising only once, or adding the two moves first gives other
// bits.
TEST_F(player_object, a_step_bit_for_bit) {
    p->state.pos = vec3(2.26, 0, 0.13);
    p->state.rot = quat::make_rot(vec3(1.64, -0.44, -0.55), -1.8);
    p->side_speed = 0.15;
    p->forward_speed = 0.3;
    p->yaw_speed = -0.01;
    p->pitch_speed = -0.09;
    auto c = step(*p);

    // Both moves are read through the conjugate of the old rotation, before either turn applies.
    quat const to_world = p->state.rot.conj();
    vec3 const moved =
        p->state.pos + to_world.rotate(vec3(1, 0, 0)) * 0.15 + to_world.rotate(vec3(0, 0, 1)) * 0.3;
    quat r = (p->state.rot * quat::make_rot(vec3(0, 1, 0), -0.01)).normalized();
    r = (quat::make_rot(vec3(1, 0, 0), -0.09) * r).normalized();
    expect_near(c->state.pos, vec3(moved.x, land().ground_point(moved).y + 0.03, moved.z), 0);
    expect_near(c->state.rot, r, 0);
}

TEST_F(player_object, large_amounts_stay_inside_the_landscape) {
    for (double amount : {1e6, -1e6, 1e300}) {
        SCOPED_TRACE(amount);
        p->forward_speed = amount;
        p->side_speed = -amount;
        auto c = step(*p);
        // Even 1e300 ends inside [-50, 50 - 1e-8] in x and z.
        for (double v : {c->state.pos.x, c->state.pos.z}) {
            EXPECT_GE(v, -50);
            EXPECT_LE(v, 50 - 1e-8);
        }
    }
}

TEST_F(player_object, amounts_that_are_not_numbers_keep_the_old_pose) {
    p->state.pos = vec3(3, 0, 4);
    p->forward_speed = std::numeric_limits<double>::quiet_NaN();
    p->yaw_speed = std::numeric_limits<double>::infinity();
    // A NaN forward amount and an infinite yaw leave x, z and the rotation unchanged, and y is
    // still set on the ground.
    auto c = step(*p);
    EXPECT_EQ(c->state.pos.x, 3);
    EXPECT_EQ(c->state.pos.z, 4);
    EXPECT_DOUBLE_EQ(c->state.pos.y, land().ground_point(vec3(3, 0, 4)).y + 0.03);
    expect_near(c->state.rot, identity(), 0);
    // Such a step still counts as moving.
    EXPECT_EQ(c->anim_tick, 1);
}

TEST_F(player_object, the_walk_frame_advances_every_third_moving_step_and_resets_when_still) {
    std::unique_ptr<player> current = step(*p);
    EXPECT_EQ(frame(), 0);
    std::vector<int> ticks, frames;
    for (int i = 0; i < 6; ++i) {
        current->forward_speed = 0.01;
        current = step(*current);
        ticks.push_back(current->anim_tick);
        frames.push_back(frame());
    }
    // anim_tick counts moving steps round as 1, 2, 0. The frame advances each time the tick wraps
    // to 0, and one still step sets both back to 0.
    EXPECT_EQ(ticks, (std::vector<int>{1, 2, 0, 1, 2, 0}));
    EXPECT_EQ(frames, (std::vector<int>{0, 0, 1, 1, 1, 2}));
    current = step(*current);
    EXPECT_EQ(current->anim_tick, 0);
    EXPECT_EQ(frame(), 0);
}

} // namespace
