// The L, the sky, the planet, the light and the head-up display.
#include "objects_fixture.hpp"

#include "core/world.hpp"
#include "objects/hud.hpp"
#include "objects/l.hpp"
#include "objects/light.hpp"
#include "objects/planet.hpp"
#include "objects/sky.hpp"

#include <cmath>

namespace {

class static_objects : public objects_test {};

// Checks each static object's start name and pose, and that every one starts with its draw pose at
// the origin and not dead.
TEST_F(static_objects, start_names_and_poses) {
    auto l = make<L>();
    auto s = make<sky>();
    auto p = make<planet>();
    auto lt = make<light>();
    hud h;

    EXPECT_EQ(l->name, "L");
    expect_near(l->state.pos, vec3(0, 1.5, 2), 0);
    // Rotations are compared to ten digits, positions exactly.
    expect_near(l->state.rot, quat(0.2955202067, 0, 0, 0.9553364891), 1e-10);

    EXPECT_EQ(s->name, "sky");
    expect_near(s->state.pos, vec3(0, -1, 0), 0);
    // 1.570796325 is a little less than pi/2, so x and w differ slightly.
    EXPECT_NEAR(s->state.rot.x, 0.70710678055, 1e-11);
    EXPECT_NEAR(s->state.rot.w, 0.70710678182, 1e-11);
    EXPECT_LT(s->state.rot.x, s->state.rot.w);

    EXPECT_EQ(p->name, "planet");
    expect_near(p->state.pos, vec3(0.9, 3, 0), 0);
    expect_near(p->state.rot, identity(), 0);

    EXPECT_EQ(lt->name, "lightu");
    expect_near(lt->state.pos, vec3(0.9, 1, 0), 0);
    expect_near(lt->state.rot, identity(), 0);

    for (entity* e : std::vector<entity*>{l.get(), s.get(), p.get(), lt.get()}) {
        expect_near(e->draw_state.pos, vec3(0, 0, 0), 0);
        EXPECT_FALSE(e->dead);
    }
}

TEST_F(static_objects, one_orbit_step_turns_by_the_period_not_the_rate) {
    for (int fps : {50, 25}) {
        SCOPED_TRACE(fps);
        the_game.fps = fps;
        auto p = make<planet>();
        auto lt = make<light>();
        auto p1 = step(*p);
        auto l1 = step(*lt);
        expect_near(p1->state.pos, vec3(0.8998200060, 3, -0.0179988000), 1e-10);
        expect_near(l1->state.pos, vec3(0.8998200060, 1, -0.0179988000), 1e-10);
        // Bit for bit the turn by make_rot and rotate, which the sum
        // x cos a + z sin a written out would round otherwise.
        quat const turn = quat::make_rot(vec3(0, 1, 0), 0.02);
        // Tolerance 0: the step must give exactly the bits of this quaternion turn.
        expect_near(p1->state.pos, turn.rotate(vec3(0.9, 3, 0)), 0);
        expect_near(l1->state.pos, turn.rotate(vec3(0.9, 1, 0)), 0);
        expect_near(p1->state.rot, identity(), 0);
        expect_near(l1->state.rot, identity(), 0);
        // The receivers are left as they were.
        expect_near(p->state.pos, vec3(0.9, 3, 0), 0);
        expect_near(lt->state.pos, vec3(0.9, 1, 0), 0);
        EXPECT_EQ(p1->geom, p->geom);
        EXPECT_EQ(l1->name, "lightu");
    }
}

// After 314 steps the angle is 6.28, just short of 2 pi; height stays 3, the radius 0.9, and z is
// negative for a positive angle, as in the single step.
TEST_F(static_objects, the_orbit_keeps_height_and_radius_and_closes_after_2pi_over_the_angle) {
    auto p = make<planet>();
    std::unique_ptr<planet> current = step(*p);
    int steps = 1;
    double angle = 0.02;
    for (; steps < 314; ++steps)
        current = step(*current);
    vec3 pos = current->state.pos;
    EXPECT_NEAR(pos.y, 3, 1e-12);
    // Drift in the radius over 314 turns is allowed up to 1e-9.
    EXPECT_NEAR(std::sqrt(pos.x * pos.x + pos.z * pos.z), 0.9, 1e-9);
    EXPECT_NEAR(pos.x, 0.9 * std::cos(steps * angle), 1e-9);
    EXPECT_NEAR(pos.z, -0.9 * std::sin(steps * angle), 1e-9);
}

// In the start scene the L and sky are drawn and not animated, while the light is animated and a
// light but not drawn.
TEST_F(static_objects, the_start_world_has_the_roles_of_the_scene) {
    auto l = make<L>();
    auto s = make<sky>();
    auto lt = make<light>();
    world w(0);
    l->add_to(w);
    s->add_to(w);
    lt->add_to(w);
    EXPECT_EQ(w.drawn.count(l->id) + w.drawn.count(s->id), 2u);
    EXPECT_EQ(w.animated.count(l->id) + w.animated.count(s->id), 0u);
    EXPECT_EQ(w.drawn.count(lt->id), 0u);
    EXPECT_EQ(w.animated.count(lt->id), 1u);
    EXPECT_EQ(w.lights.count(lt->id), 1u);
}

} // namespace
