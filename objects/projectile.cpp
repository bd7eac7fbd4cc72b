#include "objects/projectile.hpp"

#include "assets/geom.hpp"
#include "core/game_record.hpp"
#include "core/gfx.hpp"
#include "core/world.hpp"

#include <algorithm>
#include <limits>

namespace {

// Two seconds' worth of steps. A hand-made recording can bring any rate; a
// count past the range of int takes the nearest int.
int lifetime_steps() {
    long long const steps = 2LL * the_game.fps;
    return static_cast<int>(std::clamp<long long>(steps, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

} // namespace

projectile::projectile(anim_state const& start)
    : entity(start, "projectile"), drawn_entity(start, "projectile"),
      frames_left(lifetime_steps()) {}

void projectile::draw(bool) {
    gfx::sphere(0.05);
}

void projectile::add_to(world& w) {
    w.add(static_cast<drawn_entity*>(this));
    w.add(static_cast<animated_entity*>(this));
}

vec3 projectile::next_position() const {
    double step = 10.0 / static_cast<double>(the_game.fps);
    vec3 forward = state.rot.conj().rotate(vec3(0, 0, -1));
    return state.pos + forward * step;
}

// A count at or below 0 also ends the flight: with a rate of 0 or below (only
// from a hand-made recording) the count would never reach 0 by counting down.
animated_entity* projectile::animate() {
    projectile* copy = new projectile(*this);
    copy->state.pos = next_position();
    // The count stops at the lowest int; such a copy is dead anyway.
    if (frames_left > std::numeric_limits<int>::min())
        copy->frames_left = frames_left - 1;
    if (copy->frames_left <= 0)
        copy->dead = true;
    return copy;
}

bool projectile::hits(animated_entity const& target) const {
    auto const& drawn = dynamic_cast<drawn_entity const&>(target);
    return segment_hits_sphere(state.pos, next_position(), target.state.pos, drawn.geom->radius);
}

bool segment_hits_sphere(vec3 const& p0, vec3 const& p1, vec3 const& c, double r) {
    vec3 d = p1 - p0;
    double b = dot(p0 - c, d);
    double dd = dot(d, d);
    double k = (dot(p0, p0) + dot(c, c)) + -2.0 * dot(p0, c) - r * r;
    double disc = (2 * b) * (2 * b) + (-4 * dd) * k;
    if (disc < 0)
        return false;
    double u = dot(c - p0, d) / dd;
    return u >= 0 && u <= 1;
}
