// The projectile's flight, its lifetime and the hit test.
#include "objects_fixture.hpp"

#include "assets/geom.hpp"
#include "objects/enemy.hpp"
#include "objects/planet.hpp"
#include "objects/projectile.hpp"

#include <cmath>
#include <limits>

namespace {

class projectile_object : public objects_test {};

TEST(segment_hits_sphere, hits_only_when_the_nearest_point_lies_on_the_segment) {
    vec3 p0(0, 0, 0), p1(0, 0, -0.2);
    struct row {
        vec3 c;
        double r;
        bool hit;
        char const* why;
    } rows[] = {
        {vec3(0, 0, -0.1), 0.05, true, "u = 0.5"},
        {vec3(0, 0, -0.3), 0.2, false, "u = 1.5, p1 inside"},
        {vec3(0, 0, 0.1), 0.2, false, "u = -0.5, p0 inside"},
        {vec3(1, 0, -0.1), 0.5, false, "disc < 0"},
        {vec3(0, 0.25, 0), 0.5, true, "u = 0"},
        {vec3(0, 0.25, -0.2), 0.5, true, "u = 1"},
    };
    for (auto const& r : rows) {
        SCOPED_TRACE(r.why);
        // u is where the point nearest the centre lies on the segment from p0 to p1, with 0 at p0
        // and 1 at p1. A hit needs u in [0, 1] and a non-negative disc, so an endpoint inside the
        // sphere with u outside that range does not count.
        EXPECT_EQ(segment_hits_sphere(p0, p1, r.c, r.r), r.hit);
    }
    // A zero-length segment never hits, even from the sphere's centre.
    EXPECT_FALSE(segment_hits_sphere(p0, p0, vec3(0, 0, 0), 1)) << "zero length";
    // Values exact in binary, so disc is exactly 0: the line touches the sphere.
    EXPECT_TRUE(segment_hits_sphere(p0, vec3(0, 0, -0.25), vec3(0.5, 0, -0.125), 0.5));
}

TEST_F(projectile_object, flies_a_fifth_per_step_along_its_own_minus_z_and_dies_in_the_hundredth) {
    the_game.fps = 50;
    vec3 start(1, 2, 3);
    projectile shot(anim_state(start, identity()));
    EXPECT_EQ(shot.name, "projectile");
    // frames_left starts at 2 * fps, which is 100 here.
    EXPECT_EQ(shot.frames_left, 100);
    // Each step covers 10 / 50 = 0.2 along the shot's own -z.
    expect_near(shot.next_position(), start + vec3(0, 0, -0.2), 1e-15);

    std::unique_ptr<projectile> current = step(shot);
    expect_near(current->state.pos, start + vec3(0, 0, -0.2), 1e-15);
    EXPECT_EQ(current->frames_left, 99);
    int copies = 1;
    while (!current->dead) {
        current = step(*current);
        ++copies;
    }
    // The hundredth copy is dead at 100 * 0.2 = 20 from the start, and the receiver has not moved.
    EXPECT_EQ(copies, 100);
    EXPECT_EQ(current->frames_left, 0);
    expect_near(current->state.pos, start + vec3(0, 0, -20), 1e-9);
    expect_near(shot.state.pos, start, 0);
}

TEST_F(projectile_object, the_flight_turns_with_the_rotation_read_through_its_conjugate) {
    the_game.fps = 50;
    double a = 0.5;
    projectile shot(anim_state(vec3(0, 0, 0), quat::make_rot(vec3(0, 1, 0), a)));
    // Turned by a = 0.5 about y, the path runs along (sin a, 0, -cos a), about (0.479, 0, -0.878),
    // times 0.2.
    expect_near(shot.next_position(), vec3(0.2 * std::sin(a), 0, -0.2 * std::cos(a)), 1e-15);
}

// Bit for bit the position plus the turned forward axis times 10.0 / rate;
// at 30 steps per second forward * 10.0 / rate gives other bits.
TEST_F(projectile_object, the_step_is_the_turned_axis_times_ten_over_the_rate) {
    the_game.fps = 30;
    anim_state const start(vec3(-0.77, 0.42, 0.43),
                           quat::make_rot(vec3(0.32, -1.37, -0.28), -0.43));
    projectile shot(start);
    vec3 const forward = start.rot.conj().rotate(vec3(0, 0, -1));
    expect_near(shot.next_position(), start.pos + forward * (10.0 / 30), 0);
}

TEST_F(projectile_object, lifetime_follows_the_rate) {
    the_game.fps = 1;
    projectile shot{anim_state()};
    // At 1 step per second, frames_left is 2 and each step covers 10. The second copy is therefore
    // dead at -20, the same distance as at 50 steps per second.
    auto first = step(shot);
    EXPECT_FALSE(first->dead);
    auto second = step(*first);
    EXPECT_TRUE(second->dead);
    expect_near(second->state.pos, vec3(0, 0, -20), 1e-12);
}

TEST_F(projectile_object, a_rate_of_zero_or_below_ends_the_flight_in_the_first_copy) {
    for (int fps : {0, -3}) {
        SCOPED_TRACE(fps);
        the_game.fps = fps;
        projectile shot{anim_state()};
        // With 0 or -3 steps per second, the first copy is already dead.
        EXPECT_TRUE(step(shot)->dead);
    }
}

// Rates only a hand-made recording brings; the sanitizer build stops at any
// overflow. A count past the range of int takes the nearest int.
TEST_F(projectile_object, the_largest_rates_count_down_without_overflow) {
    int const max = std::numeric_limits<int>::max();
    int const min = std::numeric_limits<int>::min();
    struct row {
        int fps;
        int frames_left;
        int then;
        bool dead;
    } rows[] = {
        {(1 << 30) - 1, max - 1, max - 2, false},
        {1 << 30, max, max - 1, false},
        {max, max, max - 1, false},
        {-(1 << 30), min, min, true},
        {-(1 << 30) - 1, min, min, true},
        {min, min, min, true},
    };
    for (auto const& r : rows) {
        SCOPED_TRACE(r.fps);
        the_game.fps = r.fps;
        projectile shot{anim_state()};
        // frames_left is 2 * fps kept inside int. (1 << 30) - 1 gives max - 1, while 1 << 30 and
        // above give max. Negative rates give min, where the count stops and the shot is dead.
        EXPECT_EQ(shot.frames_left, r.frames_left);
        auto const first = step(shot);
        EXPECT_EQ(first->frames_left, r.then);
        EXPECT_EQ(first->dead, r.dead);
    }
}

TEST_F(projectile_object, hits_a_target_whose_sphere_lies_on_this_steps_path) {
    the_game.fps = 50;
    auto target = make<enemy>(land());
    target->state.pos = vec3(10, 0, -10);
    double r = target->geom->radius;

    // Starting 0.1 before the centre and moving 0.2 along -z, the path passes the centre at u =
    // 0.5.
    projectile ahead(anim_state(vec3(10, 0, -10 + 0.1), identity()));
    EXPECT_TRUE(ahead.hits(*target));
    projectile sideways(anim_state(vec3(10 + r * 1.01, 0, -10 + 0.1), identity()));
    EXPECT_FALSE(sideways.hits(*target));
    // Starting 0.3 before the centre, the step ends 0.1 short, so the point on the line nearest
    // the centre lies past p1.
    projectile short_of(anim_state(vec3(10, 0, -10 + 0.3), identity()));
    EXPECT_FALSE(short_of.hits(*target)) << "the step ends before the point nearest the centre";

    // The entity pose counts, not the draw pose.
    target->draw_state.pos = vec3(100, 0, 0);
    // Moving the draw pose far away changes nothing.
    EXPECT_TRUE(ahead.hits(*target));
}

} // namespace
