// Every class enters a world by its roles, and the copies of the animated
// ones follow the common copying rule.
#include "objects_fixture.hpp"

#include "assets/frame_anim_geom.hpp"
#include "assets/rwxgeom.hpp"
#include "core/world.hpp"
#include "objects/camera_follower.hpp"
#include "objects/camera_free.hpp"
#include "objects/enemy.hpp"
#include "objects/follower.hpp"
#include "objects/l.hpp"
#include "objects/light.hpp"
#include "objects/planet.hpp"
#include "objects/player.hpp"
#include "objects/projectile.hpp"
#include "objects/sky.hpp"

namespace {

// Adds nothing to objects_test; the tests use its make, step, land and subscriptions helpers as
// they are.
class registration : public objects_test {};

// Expected membership of one entity in the world's drawn, animated and lights maps; membership of
// all is required for every entity whatever its roles.
struct roles {
    bool drawn;
    bool animated;
    bool light;
};

// SCOPED_TRACE labels every failure with the entity's name; each map is keyed by id, so a count is
// 0 or 1 and is compared with the flag.
void expect_roles(world const& w, entity const& e, roles r) {
    SCOPED_TRACE(e.name);
    EXPECT_EQ(w.all.count(e.id), 1u);
    EXPECT_EQ(w.drawn.count(e.id), r.drawn ? 1u : 0u);
    EXPECT_EQ(w.animated.count(e.id), r.animated ? 1u : 0u);
    EXPECT_EQ(w.lights.count(e.id), r.light ? 1u : 0u);
}

// Registers ten objects, copies the world, registers them all again and requires the four maps to
// equal the copy, so a second add_to for the same id changes nothing.
TEST_F(registration, each_class_enters_the_maps_of_its_roles_and_twice_changes_nothing) {
    auto l = make<L>();
    auto s = make<sky>();
    auto p = make<planet>();
    auto lt = make<light>();
    auto f = make<follower>(*p, land());
    auto pl = make<player>(land());
    auto pr = make<projectile>(anim_state());
    auto en = make<enemy>(land());
    auto free_cam = make<camera_free>(480, 272, 0, 0, anim_state());
    auto follow_cam = make<camera_follower>(*pl, 960, 544, 0, 0, anim_state());

    // Each row pairs an object with its expected roles: the light is animated and a light but not
    // drawn, neither camera is drawn, and the free camera is in all only.
    std::vector<std::pair<entity*, roles>> objects = {
        {l.get(), {true, false, false}},         {s.get(), {true, false, false}},
        {p.get(), {true, true, false}},          {lt.get(), {false, true, true}},
        {f.get(), {true, true, false}},          {pl.get(), {true, true, false}},
        {pr.get(), {true, true, false}},         {en.get(), {true, true, false}},
        {free_cam.get(), {false, false, false}}, {follow_cam.get(), {false, true, false}},
    };
    world w(0);
    for (auto& o : objects)
        o.first->add_to(w);
    // The copy is taken between the two passes, so comparing against it shows exactly what the
    // second pass changed.
    world once(w);
    for (auto& o : objects)
        o.first->add_to(w);

    EXPECT_EQ(w.all, once.all);
    EXPECT_EQ(w.drawn, once.drawn);
    EXPECT_EQ(w.animated, once.animated);
    EXPECT_EQ(w.lights, once.lights);
    // Ten distinct ids give ten entries; two objects sharing an id would make this count smaller.
    EXPECT_EQ(w.all.size(), objects.size());
    for (auto& o : objects)
        expect_roles(w, *o.first, o.second);
    // The maps hold the objects' own parts.
    EXPECT_EQ(w.lights.at(lt->id), lt.get());
    // The drawn and animated maps hold base-class pointers, so the expected value is cast to the
    // same base, which under multiple inheritance can differ from the object's own address.
    EXPECT_EQ(w.drawn.at(en->id), static_cast<drawn_entity*>(en.get()));
    EXPECT_EQ(w.animated.at(follow_cam->id), static_cast<animated_entity*>(follow_cam.get()));
}

// One counter numbers constructions made through make and on the stack alike; the copy that step
// returns keeps its source's id and takes no number, so later is l's id plus 3, not 4.
TEST_F(registration, constructions_take_consecutive_ids_and_copies_keep_them) {
    auto l = make<L>();
    auto p = make<planet>();
    projectile pr{anim_state()};
    EXPECT_EQ(p->id, l->id + 1);
    EXPECT_EQ(pr.id, l->id + 2);
    auto copy = step(*p);
    EXPECT_EQ(copy->id, p->id);
    projectile later{anim_state()};
    EXPECT_EQ(later.id, l->id + 3);
}

// sky and projectile build no geometry; L, planet, follower and enemy build an rwxgeom with a
// positive radius, and the player a frame_anim_geom.
TEST_F(registration, geometry_is_made_by_the_classes_with_a_model) {
    auto l = make<L>();
    auto s = make<sky>();
    auto p = make<planet>();
    auto f = make<follower>(*p, land());
    auto pl = make<player>(land());
    auto en = make<enemy>(land());
    projectile pr{anim_state()};

    EXPECT_EQ(s->geom, nullptr);
    EXPECT_EQ(pr.geom, nullptr);
    for (drawn_entity* d : std::vector<drawn_entity*>{l.get(), p.get(), f.get(), en.get()}) {
        // ASSERT ends the test on a geometry of another type or none before its radius is read.
        ASSERT_NE(dynamic_cast<rwxgeom*>(d->geom), nullptr);
        EXPECT_GT(d->geom->radius, 0);
    }
    EXPECT_NE(dynamic_cast<frame_anim_geom*>(pl->geom), nullptr);
    // Each object built has a geometry of its own.
    auto other = make<planet>();
    EXPECT_NE(other->geom, p->geom);
}

// Radii are compared with unscaled loads of the same model files: the follower's is 3 times
// smallcube's, the enemy's 4 times playercube's, within 1e-9.
TEST_F(registration, model_scales_follow_the_classes) {
    auto l = make<L>();
    auto f = make<follower>(*l, land());
    auto en = make<enemy>(land());
    rwxgeom small("data/smallcube.rwx", 1.0);
    rwxgeom cube("data/playercube.rwx", 1.0);
    EXPECT_NEAR(f->geom->radius, 3.0 * small.radius, 1e-9);
    EXPECT_NEAR(en->geom->radius, 4.0 * cube.radius, 1e-9);
}

// A copy made by step keeps kinds, name and the geometry and land pointers, yet only the original
// is subscribed, once to each of its kinds.
TEST_F(registration, a_handler_copy_keeps_the_kinds_and_is_not_subscribed) {
    auto pl = make<player>(land());
    auto copy = step(*pl);
    EXPECT_EQ(copy->kinds, pl->kinds);
    EXPECT_EQ(copy->name, pl->name);
    EXPECT_EQ(copy->geom, pl->geom);
    EXPECT_EQ(copy->land, pl->land);
    for (int kind : pl->kinds) {
        EXPECT_EQ(subscriptions(pl.get(), kind), 1);
        EXPECT_EQ(subscriptions(copy.get(), kind), 0);
    }
}

// subscribe gives the copy its own hit subscription; destroying the copy must leave the original's
// subscription, its shared geometry with the same radius, and its land untouched.
TEST_F(registration, destroying_a_copy_spares_what_the_original_uses_and_a_handler_leaves) {
    auto en = make<enemy>(land());
    auto copy = step(*en);
    copy->subscribe(*en);
    ::geom* shared = en->geom;
    double radius = shared->radius;
    EXPECT_EQ(subscriptions(copy.get(), ev::hit), 1);
    copy.reset();
    EXPECT_EQ(subscriptions(en.get(), ev::hit), 1);
    EXPECT_EQ(en->geom, shared);
    EXPECT_EQ(en->geom->radius, radius);
    EXPECT_EQ(en->land, &land());

    // h is kept only as a key: once en is destroyed no subscription may remain under that address,
    // so a handler leaves on destruction.
    ev::handler* h = en.get();
    en.reset();
    EXPECT_EQ(subscriptions(h, ev::hit), 0);
}

} // namespace
