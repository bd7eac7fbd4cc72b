#pragma once
// Small hand-made entities for the world step and the loops: each shows one
// role of the step without models or an interpreter.
#include "assets/geom.hpp"
#include "core/animated_entity.hpp"
#include "core/drawn_entity.hpp"
#include "core/event.hpp"
#include "core/handler.hpp"
#include "core/world.hpp"

#include <functional>
#include <string>

namespace test_entities {

// Counts the destructions of every test entity, copies included.
extern int destroyed;

// Never moves: the step shares it between worlds.
struct still : drawn_entity {
    explicit still(std::string const& name = "still") : entity(anim_state(), name), drawn_entity(anim_state(), name) {}
    void add_to(world& w) override { w.add(static_cast<drawn_entity*>(this)); }
    ~still() override { ++destroyed; }
};

// A sphere of a given radius around the entity's position.
struct ball : geom {
    explicit ball(double r) { radius = r; }
    void draw(bool) override {}
};

// Moves one unit along x per step, or a given step; a hit target when it has
// geometry.
struct walker : drawn_entity, animated_entity {
    vec3 velocity{1, 0, 0};
    int steps = 0;

    explicit walker(vec3 const& pos = vec3(0, 0, 0), std::string const& name = "walker")
        : entity(anim_state(pos, quat::make_rot(vec3(0, 0, 1), 0)), name), drawn_entity(anim_state(), name) {}
    void add_to(world& w) override {
        w.add(static_cast<drawn_entity*>(this));
        w.add(static_cast<animated_entity*>(this));
    }
    animated_entity* animate() override {
        auto* c = new walker(*this);
        c->state.pos += velocity;
        ++c->steps;
        return c;
    }
    ~walker() override { ++destroyed; }
};

// A walker that hears "move" and "shoot": it remembers the last move and on
// "shoot" runs the given spawn action, as the player does.
struct listener_walker : walker, ev::handler {
    double last_move = 0;
    std::function<entity*(listener_walker&)> on_shoot;

    explicit listener_walker(vec3 const& pos = vec3(0, 0, 0))
        : entity(anim_state(pos, quat::make_rot(vec3(0, 0, 1), 0)), "listener"), walker(pos, "listener"),
          ev::handler({ev::move, ev::shoot}) {}
    listener_walker(listener_walker const&) = default;
    animated_entity* animate() override {
        auto* c = new listener_walker(*this);
        c->state.pos += velocity;
        ++c->steps;
        return c;
    }
    void handle(ev::event const* e) override {
        if (e->kind == ev::move)
            last_move = boost::any_cast<ev::event_move>(e->payload).value;
        else if (e->kind == ev::shoot && on_shoot)
            spawned.push_back(on_shoot(*this));
    }
};

// Not an entity: stands in the lists before every entity handler, as the
// loops and the pad do.
struct outsider : ev::handler {
    outsider() : ev::handler({ev::move}) {}
    void handle(ev::event const*) override {}
};

} // namespace test_entities
