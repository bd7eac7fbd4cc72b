/*
 * Places a fixed L model at (0, 1.5, 2), tilted 0.6 rad about x; it is drawn only, never stepped.
 */
#include "objects/l.hpp"

#include "assets/rwxgeom.hpp"
#include "core/world.hpp"

L::L()
    : entity(anim_state(vec3(0, 1.5, 2), quat::make_rot(vec3(1, 0, 0), 0.6)), "L"),
      drawn_entity(anim_state(), "L") {
    geom = new rwxgeom("data/L.rwx", 1.0);
}

void L::add_to(world& w) {
    w.add(static_cast<drawn_entity*>(this));
}
