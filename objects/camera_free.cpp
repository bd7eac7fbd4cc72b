/*
 * Steers a free camera by events. handle changes the pose in place, while animate only copies it.
 * A cam_select event decides which camera takes move events, by comparing its payload with the
 * name.
 */
#include "objects/camera_free.hpp"

#include "core/event.hpp"
#include "core/game_record.hpp"
#include "core/settings.hpp"

#include <string>

camera_free::camera_free(int width, int height, int x, int y, anim_state const& view)
    : entity(anim_state(vec3(0, 0, 0), quat::make_rot(vec3(0, 0, 1), 0)), "unnamed"),
      camera(width, height, x, y, view), ev::handler({ev::cam_select, ev::move}) {}

animated_entity* camera_free::animate() {
    return new camera_free(*this);
}

// Moves are applied at once and along the camera's own axes, which it reads
// through its rotation itself; turns multiply on the right for the same reason.
void camera_free::handle(ev::event const* e) {
    if (e->kind == ev::cam_select) {
        selected = boost::any_cast<std::string const&>(e->payload) == name;
        return;
    }
    if (!selected || e->kind != ev::move)
        return;
    auto const& m = boost::any_cast<ev::event_move const&>(e->payload);
    // The event value is per second; dividing by the rate gives one step's share, e.g. a value of
    // 2 at 50 fps moves 0.04.
    double s = m.value / static_cast<double>(the_game.fps);
    quat& rot = state.rot;
    auto turn = [&rot](vec3 const& axis, double angle) {
        // Normalizing after each turn keeps the rotation a unit quaternion as rounding errors
        // build up.
        rot = quat::concat(rot, quat::make_rot(axis, angle)).normalized();
    };
    switch (m.kind) {
    case ev::movesideway:
        state.pos += rot.rotate(vec3(1, 0, 0)) * s;
        break;
    case ev::moveforward:
        state.pos += rot.rotate(vec3(0, 0, 1)) * s;
        break;
    case ev::pansideway:
        turn(vec3(0, -1, 0), s);
        break;
    case ev::lookupward:
        // invert_yaxis flips the pitch axis, so the same event looks the other way.
        turn(vec3(the_settings.invert_yaxis ? 1 : -1, 0, 0), s);
        break;
    case ev::moveup:
        state.pos += rot.rotate(vec3(0, 1, 0)) * s;
        break;
    case ev::tilt:
        turn(vec3(0, 0, 1), s);
        break;
    default:
        break;
    }
}
