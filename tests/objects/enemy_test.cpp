// The enemy's seeded random walk, its ground rule and its reaction to hits.
#include "objects_fixture.hpp"

#include "objects/enemy.hpp"
#include "objects/random2.hpp"

#include <boost/any.hpp>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// Each enemy test runs at 50 steps per second, so a fresh enemy's turn timer is 2 * 50 = 100.
class enemy_object : public objects_test {
protected:
    void SetUp() override {
        objects_test::SetUp();
        the_game.fps = 50;
    }
    // The hit payload is the target's id as an int.
    static ev::event hit(int id) { return ev::event(ev::hit, id); }
};

TEST(random2, scales_rand_r_into_the_range) {
    for (int seed : {0, 1, 4, 12345}) {
        random2 rng(seed);
        unsigned int state = static_cast<unsigned int>(seed);
        for (int i = 0; i < 5; ++i) {
            // The draw divides rand_r's result by 2147483647 and scales it into [lo, hi], here a
            // width of 3 - -2 = 5 starting at -2. After each call, rng.seed holds rand_r's updated
            // state.
            double want = rand_r(&state) / 2147483647.0 * (3.0 - -2.0) + -2.0;
            EXPECT_EQ(rng(-2, 3), want);
            EXPECT_EQ(rng.seed, state);
        }
    }
}

TEST_F(enemy_object, seeds_follow_construction_and_fix_the_start) {
    // next_seed is a static counter shared by all enemies. It is reset here so that the five
    // constructions take seeds 0 to 4.
    enemy::next_seed = 0;
    for (int seed = 0; seed < 5; ++seed) {
        SCOPED_TRACE(seed);
        auto e = make<enemy>(land());
        EXPECT_EQ(enemy::next_seed, seed + 1);
        random2 same(seed);
        // Construction draws from its seeded generator in this order: first x in [-1, 1], then the
        // heading in [0, 6.2831853]. z is fixed at -1.
        double x = same(-1, 1);
        double heading = same(0, 6.2831853);
        EXPECT_EQ(e->rng.seed, same.seed);
        EXPECT_EQ(e->name, "unnamed");
        EXPECT_EQ(e->state.pos.x, x);
        EXPECT_EQ(e->state.pos.z, -1);
        EXPECT_DOUBLE_EQ(e->state.pos.y, land().ground_point(vec3(x, 0, -1)).y + 0.03);
        expect_near(e->state.rot, identity(), 0);
        EXPECT_EQ(e->heading, heading);
        EXPECT_GE(e->heading, 0);
        EXPECT_LE(e->heading, 6.2831853);
        EXPECT_EQ(e->turn_timer, 100.0);
        EXPECT_EQ(e->death_timer, 20.0);
        EXPECT_TRUE(e->alive);
        EXPECT_EQ(e->kinds, std::list<int>{ev::hit});
        EXPECT_EQ(subscriptions(e.get(), ev::hit), 1);
    }
}

TEST_F(enemy_object, walks_three_thousandths_per_step_along_its_heading) {
    auto e = make<enemy>(land());
    e->state.pos = vec3(5, 0, 5);
    for (double h : {0.0, M_PI / 2, 2.0}) {
        SCOPED_TRACE(h);
        e->heading = h;
        auto c = step(*e);
        // The copy moves 0.003 along the heading, with sin h in x and cos h in z. With h = pi/2
        // from (5, 0, 5), it lands at about (5.003, ground + 0.03, 5).
        EXPECT_NEAR(c->state.pos.x, 5 + 0.003 * std::sin(h), 1e-15);
        EXPECT_NEAR(c->state.pos.z, 5 + 0.003 * std::cos(h), 1e-15);
        EXPECT_DOUBLE_EQ(c->state.pos.y, land().ground_point(c->state.pos).y + 0.03);
        expect_near(c->state.rot, identity(), 0);
        // Each step counts the copy's turn timer down by one and leaves the heading as it was.
        EXPECT_EQ(c->turn_timer, e->turn_timer - 1);
        EXPECT_EQ(c->heading, h);
    }
    // Bit for bit the step (0, 0, 0.003) turned by the heading: from the
    // origin with the heading 0.7, 0.003 (sin h, 0, cos h) written out gives
    // other bits.
    e->state.pos = vec3(0, 0, 0);
    e->heading = 0.7;
    auto c = step(*e);
    vec3 const turned = quat::make_rot(vec3(0, 1, 0), 0.7).rotate(vec3(0, 0, 0.003));
    EXPECT_EQ(c->state.pos.x, turned.x);
    EXPECT_EQ(c->state.pos.z, turned.z);
}

TEST_F(enemy_object, turns_every_two_seconds_of_steps_on_consecutive_draws) {
    auto e = make<enemy>(land());
    random2 sequence(0);
    // The sequence continues from the enemy's generator state after its two construction draws, so
    // its next draws are the ones the turns should use.
    sequence.seed = e->rng.seed;
    uint32_t receiver_seed = e->rng.seed;
    std::unique_ptr<enemy> current = step(*e);
    std::vector<int> turn_steps;
    std::vector<double> headings;
    double last = e->heading;
    // The loop starts at 2 because the first copy was made above. Turns appear at steps 100, 200
    // and 300, and each one resets the timer to 100.
    for (int n = 2; n <= 300; ++n) {
        current = step(*current);
        if (current->heading != last) {
            turn_steps.push_back(n);
            headings.push_back(current->heading);
            last = current->heading;
        }
    }
    EXPECT_EQ(turn_steps, (std::vector<int>{100, 200, 300}));
    ASSERT_EQ(headings.size(), 3u);
    for (double h : headings)
        EXPECT_EQ(h, sequence(0, 6.2831853));
    EXPECT_EQ(current->turn_timer, 100.0);
    // The draws advance the copies' generators, not the receiver's.
    EXPECT_EQ(e->rng.seed, receiver_seed);
}

TEST_F(enemy_object, with_a_rate_of_zero_or_below_the_heading_never_changes) {
    for (int fps : {0, -1}) {
        SCOPED_TRACE(fps);
        the_game.fps = fps;
        auto e = make<enemy>(land());
        // The timer is 2 * fps, so 0 or -2 here, and no turn happens in 51 steps.
        EXPECT_EQ(e->turn_timer, 2.0 * fps);
        std::unique_ptr<enemy> current = step(*e);
        for (int n = 0; n < 50; ++n)
            current = step(*current);
        EXPECT_EQ(current->heading, e->heading);
    }
}

// Rates only a hand-made recording brings; the sanitizer build stops at any
// overflow.
TEST_F(enemy_object, the_largest_rates_give_the_whole_turn_interval) {
    for (int fps : {std::numeric_limits<int>::max(), 1 << 30, std::numeric_limits<int>::min(), -(1 << 30)}) {
        SCOPED_TRACE(fps);
        the_game.fps = fps;
        auto e = make<enemy>(land());
        // The expected timer, 2.0 * fps, is exact in double. For INT_MAX it is 4294967294, which
        // is beyond int, and the first step subtracts exactly 1.
        EXPECT_EQ(e->turn_timer, 2.0 * fps);
        EXPECT_EQ(step(*e)->turn_timer, 2.0 * fps - 1.0);
    }
}

TEST_F(enemy_object, stays_at_the_edge_while_heading_outwards) {
    auto e = make<enemy>(land());
    struct row {
        double heading;
        vec3 start;
        // This points to the vec3 member the row checks, x or z.
        double vec3::*axis;
        double bound;
    } rows[] = {
        {-M_PI / 2, vec3(-49.999, 0, 0), &vec3::x, -50},
        {M_PI / 2, vec3(49.999, 0, 0), &vec3::x, 50 - 1e-8},
        {M_PI, vec3(0, 0, -49.999), &vec3::z, -50},
        {0, vec3(0, 0, 49.999), &vec3::z, 50 - 1e-8},
    };
    for (auto const& r : rows) {
        SCOPED_TRACE(r.heading);
        e->heading = r.heading;
        e->state.pos = r.start;
        std::unique_ptr<enemy> current = step(*e);
        for (int n = 0; n < 5; ++n)
            current = step(*current);
        // From 49.999, one outward step of 0.003 would reach 50.002. The position is therefore
        // clamped to the bound on the first step and stays there. The upper bound is 50 - 1e-8 and
        // the lower bound is -50.
        EXPECT_EQ(current->state.pos.*r.axis, r.bound);
    }
}

TEST_F(enemy_object, a_hit_with_its_own_id_stops_it_and_it_dies_after_twenty_steps) {
    auto e = make<enemy>(land());
    // A hit carrying another id leaves the enemy alive.
    ev::event other = hit(static_cast<int>(e->id) + 1);
    e->handle(&other);
    EXPECT_TRUE(e->alive);

    // The hit is sent through the mediator, so this also checks that construction subscribed the
    // enemy to hit.
    the_game.mediator.post(new ev::event(hit(static_cast<int>(e->id))));
    the_game.mediator.dispatch_pending();
    EXPECT_FALSE(e->alive);

    std::unique_ptr<enemy> current = step(*e);
    // Dying copies keep the receiver's position.
    vec3 stopped = e->state.pos;
    std::vector<double> counts{current->death_timer};
    while (!current->dead) {
        current = step(*current);
        counts.push_back(current->death_timer);
        expect_near(current->state.pos, stopped, 0);
    }
    // death_timer runs 19, 18, ... 0, -1 across 21 copies, and dead first shows at -1. The turn
    // timer stops counting while the enemy is dying.
    ASSERT_EQ(counts.size(), 21u);
    EXPECT_EQ(counts.front(), 19.0);
    EXPECT_EQ(counts[19], 0.0);
    EXPECT_EQ(counts.back(), -1.0);
    EXPECT_EQ(current->turn_timer, e->turn_timer);
}

TEST_F(enemy_object, a_hit_payload_that_is_not_an_int_throws) {
    auto e = make<enemy>(land());
    ev::event bad(ev::hit, std::string("9"));
    // A string payload makes the int cast throw.
    EXPECT_THROW(e->handle(&bad), boost::bad_any_cast);
}

} // namespace
