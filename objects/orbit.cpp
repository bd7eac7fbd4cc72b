#include "objects/orbit.hpp"

#include "core/game_record.hpp"
#include "core/quat.hpp"

// The angle follows the period, not the rate: a replayed rate does not
// change the orbit's speed per step.
vec3 orbit_step(vec3 const& p) {
    double angle = static_cast<double>(the_game.period_us) / 1e6;
    return quat::make_rot(vec3(0, 1, 0), angle).rotate(p);
}
