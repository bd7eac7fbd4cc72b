/*
 * Places a light at (0.9, 1, 0); the copy made at each step is turned about the vertical axis by
 * orbit_step.
 */
#include "objects/light.hpp"

#include "core/world.hpp"
#include "objects/orbit.hpp"

light::light() : entity(anim_state(vec3(0.9, 1, 0), quat::make_rot(vec3(0, 0, 1), 0)), "lightu") {}

animated_entity* light::animate() {
    light* copy = new light(*this);
    copy->state.pos = orbit_step(state.pos);
    return copy;
}

void light::add_to(world& w) {
    w.add(static_cast<animated_entity*>(this));
    w.add(this);
}
