// One world step over a world shaped like the game's: a few static entities,
// a dozen movers that are also hit targets, and shots in flight.
#include "assets/geom.hpp"
#include "core/animated_entity.hpp"
#include "core/drawn_entity.hpp"
#include "core/world.hpp"
#include "loop/anim_thread.hpp"
#include "objects/projectile.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

struct sphere : geom {
    sphere() { radius = 0.5; }
    void draw(bool) override {}
};

struct scenery : drawn_entity {
    scenery() : entity(anim_state(), "scenery"), drawn_entity(anim_state(), "scenery") {}
    void add_to(world& w) override { w.add(static_cast<drawn_entity*>(this)); }
};

struct mover : drawn_entity, animated_entity {
    explicit mover(vec3 const& at) : entity(anim_state(at, quat::make_rot(vec3(0, 0, 1), 0)), "mover"), drawn_entity(anim_state(), "mover") {}
    void add_to(world& w) override {
        w.add(static_cast<drawn_entity*>(this));
        w.add(static_cast<animated_entity*>(this));
    }
    animated_entity* animate() override {
        auto* c = new mover(*this);
        c->state.pos.x += 0.01;
        return c;
    }
};

void BM_WorldStep(benchmark::State& state) {
    sphere shape;
    std::vector<std::unique_ptr<entity>> start_objects;
    world start(0);
    for (int i = 0; i < 4; ++i)
        start_objects.emplace_back(new scenery);
    for (int i = 0; i < 12; ++i) {
        auto* m = new mover(vec3(i * 3.0, 0, 10));
        m->geom = &shape;
        start_objects.emplace_back(m);
    }
    for (int i = 0; i < state.range(0); ++i)
        start_objects.emplace_back(new projectile(anim_state(vec3(i, 0, 0), quat::make_rot(vec3(0, 0, 1), 0))));
    for (auto& e : start_objects)
        e->add_to(start);

    anim_thread loop(0, nullptr, false);
    world* current = loop.next_world(&start, 0);
    int steps = 0;
    for (auto _ : state) {
        // Back to the start well before the shots' two seconds run out.
        world* next = loop.next_world(++steps % 50 ? current : &start, 0);
        world::reclaim(current);
        current = next;
    }
    world::reclaim(current);
}
// Shots in flight: none, a few, many.
BENCHMARK(BM_WorldStep)->Arg(0)->Arg(4)->Arg(32);

} // namespace
