/*
 * Builds a cube starting at (0.9, 3, 0); the copy made at each step is turned about the vertical
 * axis by orbit_step, as the light is. It is both drawn and stepped.
 */
#include "objects/planet.hpp"

#include "assets/rwxgeom.hpp"
#include "core/world.hpp"
#include "objects/orbit.hpp"

planet::planet()
    : entity(anim_state(vec3(0.9, 3, 0), quat::make_rot(vec3(0, 0, 1), 0)), "planet"),
      drawn_entity(anim_state(), "planet") {
    geom = new rwxgeom("data/cube.rwx", 1.0);
}

void planet::add_to(world& w) {
    w.add(static_cast<drawn_entity*>(this));
    w.add(static_cast<animated_entity*>(this));
}

animated_entity* planet::animate() {
    planet* copy = new planet(*this);
    copy->state.pos = orbit_step(state.pos);
    return copy;
}
