/*
 * Drives the user's walker. While the player is selected, handle adds up move amounts and queues
 * projectiles; animate then turns the amounts into a copy's pose, clamped to the landscape and set
 * on the ground. The copy's amounts are cleared, so each step uses only the events since the
 * previous one.
 */
#include "objects/player.hpp"

#include "assets/frame_anim_geom.hpp"
#include "assets/landscape.hpp"
#include "core/event.hpp"
#include "core/game_record.hpp"
#include "core/world.hpp"
#include "objects/on_ground.hpp"
#include "objects/projectile.hpp"

#include <cmath>
#include <string>

namespace {

anim_state start_pose(landscape& land) {
    return anim_state(on_ground(land, vec3(0, 0, 0)), quat::make_rot(vec3(0, 0, 1), 0));
}

bool finite(vec3 const& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool finite(quat const& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

} // namespace

player::player(landscape& land)
    : entity(start_pose(land), "player"),
      drawn_entity(anim_state(), "player"), ev::handler({ev::cam_select, ev::shoot, ev::move}),
      land(&land), selected(true), anim_tick(0) {
    geom = new frame_anim_geom("data/dwarf/dwarfframes2.mm3d");
    side_speed = forward_speed = yaw_speed = pitch_speed = 0;
}

void player::draw(bool flag) {
    geom->draw(flag);
}

void player::add_to(world& w) {
    w.add(static_cast<drawn_entity*>(this));
    w.add(static_cast<animated_entity*>(this));
}

void player::clear_motion() {
    side_speed = forward_speed = yaw_speed = pitch_speed = 0;
}

void player::handle(ev::event const* e) {
    if (e->kind == ev::cam_select) {
        selected = boost::any_cast<std::string const&>(e->payload) == name;
        return;
    }
    if (!selected)
        return;
    if (e->kind == ev::shoot) {
        // conj turns the offset from the player's axes into the world's: the muzzle sits 0.8 up
        // and 0.5 along the player's -z, where the shot flies.
        vec3 muzzle = state.pos + state.rot.conj().rotate(vec3(0, 0.8, -0.5));
        spawned.push_back(new projectile(anim_state(muzzle, state.rot)));
    } else if (e->kind == ev::move) {
        auto const& m = boost::any_cast<ev::event_move const&>(e->payload);
        // The per-second value is scaled to one step; strafe, walk and yaw take twice it, while
        // pitch takes it once with the sign turned.
        double s = m.value / static_cast<double>(the_game.fps);
        switch (m.kind) {
        case ev::movesideway:
            side_speed += 2 * s;
            break;
        case ev::moveforward:
            forward_speed += 2 * s;
            break;
        case ev::pansideway:
            yaw_speed += 2 * s;
            break;
        case ev::lookupward:
            pitch_speed -= s;
            break;
        default:
            break;
        }
    }
}

animated_entity* player::animate() {
    player* copy = new player(*this);
    quat to_world = state.rot.conj();
    vec3 p = state.pos + to_world.rotate(vec3(1, 0, 0)) * side_speed;
    p = p + to_world.rotate(vec3(0, 0, 1)) * forward_speed;
    p = clamp_to_landscape(*land, p);

    // Yaw and pitch go on opposite sides of the product, and each result is normalized to stay a
    // unit quaternion.
    quat r = quat::concat(state.rot, quat::make_rot(vec3(0, 1, 0), yaw_speed)).normalized();
    r = quat::concat(quat::make_rot(vec3(1, 0, 0), pitch_speed), r).normalized();

    // Amounts that are infinite or not numbers (a hand-made recording, a
    // recorded rate of 0) would leave the player lost for good: keep the old pose.
    if (!finite(p))
        p = state.pos;
    if (!finite(r))
        r = state.rot;

    p = on_ground(*land, p);

    auto* frames = static_cast<frame_anim_geom*>(geom);
    // Any nonzero amount counts as moving; e.g. three moving steps from tick 0 give ticks 1, 2, 0,
    // and the frame advances on the third.
    bool moving = side_speed != 0 || forward_speed != 0 || yaw_speed != 0 || pitch_speed != 0;
    if (moving) {
        copy->anim_tick = (anim_tick + 1) % 3;
        if (copy->anim_tick == 0)
            frames->next_frame();
    } else {
        copy->anim_tick = 0;
        // Standing still restarts the walk cycle from its first frame.
        frames->reset_frame();
    }
    copy->clear_motion();
    copy->state = anim_state(p, r);
    return copy;
}
