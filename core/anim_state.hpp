#pragma once
#include "core/quat.hpp"
#include "core/vec3.hpp"

// A pose: a position and an orientation.
struct anim_state {
    vec3 pos;
    quat rot;

    // The default pose: the origin with the identity rotation.
    anim_state();
    anim_state(vec3 const& pos, quat const& rot) : pos(pos), rot(rot) {}
    anim_state(anim_state const&) = default;
    anim_state& operator=(anim_state const&) = default;
    virtual ~anim_state() = default;

    // Position linear, orientation by slerp; t = 0 gives a, t = 1 gives b.
    static anim_state interpolate(anim_state const& a, anim_state const& b, double t);
};
