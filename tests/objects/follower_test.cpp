// The follower stands on the bare ground below the object it was given.
#include "objects_fixture.hpp"

#include "objects/follower.hpp"
#include "objects/planet.hpp"

namespace {

class follower_object : public objects_test {};

TEST_F(follower_object, starts_at_the_origin_and_steps_below_the_start_planet) {
    auto p = make<planet>();
    auto f = make<follower>(*p, land());
    EXPECT_EQ(f->name, "follower");
    expect_near(f->state.pos, vec3(0, 0, 0), 0);
    expect_near(f->state.rot, identity(), 0);

    double h = land().ground_point(vec3(0.9, 3, 0)).y;
    auto f1 = step(*f);
    expect_near(f1->state.pos, vec3(0.9, h, 0), 0);
    expect_near(f1->state.rot, identity(), 0);
    EXPECT_EQ(f1->target, p.get());
    EXPECT_EQ(f1->geom, f->geom);
    expect_near(f->state.pos, vec3(0, 0, 0), 0);

    // The planet's copies orbit on; the follower reads the object it was given.
    auto p1 = step(*p);
    EXPECT_NE(p1->state.pos.z, 0);
    auto f2 = step(*f1);
    expect_near(f2->state.pos, vec3(0.9, h, 0), 0);
}

TEST_F(follower_object, takes_the_targets_new_place_with_the_bare_ground_height) {
    auto p = make<planet>();
    auto f = make<follower>(*p, land());
    // A target moved between two steps is followed in the next one.
    for (vec3 t : {vec3(-20.5, 9, 31.25), vec3(3, -4, -49)}) {
        p->state.pos = t;
        auto f1 = step(*f);
        expect_near(f1->state.pos, vec3(t.x, land().ground_point(t).y, t.z), 0);
    }
}

} // namespace
