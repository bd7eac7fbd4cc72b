#include "objects/enemy.hpp"

#include "assets/landscape.hpp"
#include "assets/rwxgeom.hpp"
#include "core/event.hpp"
#include "core/game_record.hpp"
#include "core/world.hpp"
#include "objects/on_ground.hpp"

int enemy::next_seed = 0;

namespace {

double const full_turn = 6.2831853;
double const walk_per_step = 0.003;
double const death_steps = 20.0;

// In double, where it is exact for every rate a recording can bring.
double turn_interval() {
    return 2.0 * the_game.fps;
}

} // namespace

enemy::enemy(landscape& land)
    : entity(anim_state(vec3(0, 0, 0), quat::make_rot(vec3(0, 0, 1), 0)), "unnamed"),
      drawn_entity(anim_state(), "unnamed"), ev::handler({ev::hit}), land(&land), rng(next_seed++) {
    geom = new rwxgeom("data/playercube.rwx", 4.0);
    double x = rng(-1, 1);
    // The start point is not clamped: x lies in [-1, 1].
    state = anim_state(on_ground(land, vec3(x, 0, -1)), quat::make_rot(vec3(0, 0, 1), 0));
    alive = true;
    heading = rng(0, full_turn);
    turn_timer = turn_interval();
    death_timer = death_steps;
}

// The walk is per step and does not follow the rate; only the turn interval
// does. The generator state travels with the copy, so no draw is repeated.
animated_entity* enemy::animate() {
    enemy* copy = new enemy(*this);
    if (alive) {
        copy->turn_timer = turn_timer - 1.0;
        if (copy->turn_timer == 0.0) {
            copy->turn_timer = turn_interval();
            copy->heading = copy->rng(0, full_turn);
        }
        vec3 step = quat::make_rot(vec3(0, 1, 0), copy->heading).rotate(vec3(0, 0, walk_per_step));
        vec3 p = clamp_to_landscape(*land, state.pos + step);
        copy->state.pos = on_ground(*land, p);
    } else {
        copy->death_timer = death_timer - 1.0;
        if (copy->death_timer < 0.0)
            copy->dead = true;
    }
    return copy;
}

void enemy::add_to(world& w) {
    w.add(static_cast<drawn_entity*>(this));
    w.add(static_cast<animated_entity*>(this));
}

void enemy::handle(ev::event const* e) {
    if (e->kind != ev::hit)
        return;
    if (boost::any_cast<int>(e->payload) == static_cast<int>(id))
        alive = false;
}

void enemy::draw(bool flag) {
    geom->draw(flag);
}
