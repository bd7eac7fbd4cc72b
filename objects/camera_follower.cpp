/*
 * Keeps a camera at a fixed offset from a target: the constructor places it once, and each step's
 * plain copy from animate is re-placed by follow.
 */
#include "objects/camera_follower.hpp"

#include "core/world.hpp"

camera_follower::camera_follower(animated_entity const& target, int width, int height, int x, int y,
                                 anim_state const& view)
    : entity(anim_state(vec3(0, 0, 0), quat::make_rot(vec3(0, 0, 1), 0)), "unnamed"),
      camera(width, height, x, y, view), target_id(static_cast<int>(target.id)) {
    // Without this the camera would sit at the origin until the first step.
    follow(target);
}

animated_entity* camera_follower::animate() {
    return new camera_follower(*this);
}

void camera_follower::add_to(world& w) {
    w.add(static_cast<entity*>(this));
    w.add(static_cast<animated_entity*>(this));
}

void camera_follower::follow(animated_entity const& target) {
    state.rot = -target.state.rot;
    state.pos = (target.state.pos + vec3(0, 1, 0)) + state.rot.rotate(vec3(0.5, 0, 1.5));
}
