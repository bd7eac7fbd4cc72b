/*
 * Builds the default pose and blends two poses; for t = 0.5, positions (0,0,0) and (2,0,0) give
 * (1,0,0).
 */
#include "core/anim_state.hpp"

anim_state::anim_state() : pos(0, 0, 0), rot(quat::make_rot(vec3(0, 0, 1), 0)) {}

anim_state anim_state::interpolate(anim_state const& a, anim_state const& b, double t) {
    return anim_state(a.pos * (1 - t) + b.pos * t, slerp(a.rot, b.rot, t));
}
