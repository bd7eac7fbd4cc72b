/*
 * Keeps a small cube on the ground below a target: each step's copy takes the target's x and z and
 * the terrain height there.
 */
#include "objects/follower.hpp"

#include "assets/landscape.hpp"
#include "assets/rwxgeom.hpp"
#include "core/world.hpp"

follower::follower(entity const& target, landscape& land)
    : entity(anim_state(), "unnamed"), drawn_entity(anim_state(), "unnamed"), target(&target),
      land(&land) {
    // Replaces the "unnamed" passed to the bases.
    name = "follower";
    geom = new rwxgeom("data/smallcube.rwx", 3.0);
}

void follower::add_to(world& w) {
    w.add(static_cast<drawn_entity*>(this));
    // Registered as animated too, so the step moves it.
    w.add(static_cast<animated_entity*>(this));
}

// The bare ground height, without a walker's clearance and without the clamp.
animated_entity* follower::animate() {
    follower* copy = new follower(*this);
    vec3 t = target->state.pos;
    copy->state.pos = vec3(t.x, land->ground_point(t).y, t.z);
    return copy;
}
