/*
 * Tests for anim_thread::next_world, which builds the next world from the current one without
 * changing it. Entities that never move are shared between worlds, and each animated entity is
 * replaced by the copy its animate() returns, which the new world owns. Handler subscriptions move
 * from each source to its copy, dead entities are dropped, spawned ones join, shots hit targets,
 * and camera followers are re-aimed. The fixture steps worlds one after another and reclaims every
 * world it made.
 */
#include "test_entities.hpp"

#include "core/game_record.hpp"
#include "core/world.hpp"
#include "loop/anim_thread.hpp"
#include "objects/camera_follower.hpp"
#include "objects/camera_free.hpp"
#include "objects/projectile.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

using namespace test_entities;

// Defines the counter that the header declares extern. Tests compare its change across a call,
// never its absolute value, because every test entity in the program adds to it.
int test_entities::destroyed = 0;

namespace {

// Returns a reference to the mediator's list for a kind, so comparing it with a list also checks
// the order in which handlers are dispatched.
std::list<ev::handler*> const& subscribers(int kind) { return the_game.mediator.subscribers[kind]; }

bool subscribed(ev::handler* h, int kind) {
    auto const& list = subscribers(kind);
    return std::find(list.begin(), list.end(), h) != list.end();
}

// Reclaims the worlds a test made, newest first, like the draw side would.
class WorldStep : public testing::Test {
protected:
    anim_thread loop{0, nullptr, false};
    // Built by hand at time 0 and never put in made, so TearDown never reclaims it; its entities
    // live on the test's stack.
    world start{0};
    std::vector<world*> made;

    // Every world made is recorded here, so TearDown reclaims it even when an ASSERT ends the test
    // early.
    world* step(world* old, usec time = 0) {
        made.push_back(loop.next_world(old, time));
        return made.back();
    }
    void TearDown() override {
        for (world* w : made)
            world::reclaim(w);
    }
};

} // namespace

TEST_F(WorldStep, StaticEntitiesAreSharedAndTheTimeIsTheGivenOne) {
    still a("a"), b("b");
    a.add_to(start);
    b.add_to(start);
    world* next = step(&start, 40000);
    EXPECT_EQ(next->time, 40000);
    EXPECT_EQ(next->all, start.all);
    EXPECT_EQ(next->drawn, start.drawn);
    EXPECT_TRUE(next->owned.empty());
    // Times of any run's length: step 107,375 passes 2^31 us, step 214,749 2^32.
    for (std::int64_t const time : {std::int64_t(107375) * 20000, std::int64_t(214749) * 20000})
        EXPECT_EQ(step(next, time)->time, time);
}

TEST_F(WorldStep, AnimatedEntitiesAreReplacedByTheirOwnedCopies) {
    walker w(vec3(2, 0, 0));
    still s;
    w.add_to(start);
    s.add_to(start);
    // A copy of the map taken before stepping, so the check below can show that the step left the
    // current world's maps unchanged.
    auto const before = start.all;

    world* first = step(&start);
    world* second = step(first);

    EXPECT_EQ(start.all, before) << "the current world's maps never change";
    animated_entity* copy = first->animated.at(w.id);
    EXPECT_NE(copy, &w);
    EXPECT_EQ(w.next, copy);
    EXPECT_EQ(first->all.at(w.id), static_cast<entity*>(copy));
    // The walker starts at x = 2 with velocity (1, 0, 0): its first copy is at 3 and the second
    // step's copy is at 4, while the source stays at 2.
    EXPECT_DOUBLE_EQ(copy->state.pos.x, 3);
    EXPECT_DOUBLE_EQ(w.state.pos.x, 2);
    EXPECT_DOUBLE_EQ(second->animated.at(w.id)->state.pos.x, 4);
    EXPECT_EQ(first->all.at(s.id), &s);
    EXPECT_EQ(first->owned, std::vector<entity*>{copy});

    int const gone = destroyed;
    // Only the first world is reclaimed here, and it is erased from made so that TearDown does not
    // reclaim it again. The still is shared, so only the walker copy is destroyed.
    world::reclaim(made.front());
    made.erase(made.begin());
    EXPECT_EQ(destroyed - gone, 1) << "only the copy goes with its world";
}

TEST_F(WorldStep, SubscriptionsMoveToTheCopiesInIdOrderAfterOtherHandlers) {
    listener_walker a, b;
    b.add_to(start);
    a.add_to(start);
    outsider loop_like;
    // The order the handlers subscribed in: a, b, then the outsider.
    world* next = step(&start);

    auto* copy_a = dynamic_cast<ev::handler*>(next->animated.at(a.id));
    auto* copy_b = dynamic_cast<ev::handler*>(next->animated.at(b.id));
    std::list<ev::handler*> const expected{&loop_like, copy_a, copy_b};
    // The outsider subscribed last but comes first, and the copies follow in id order, a before b,
    // even though b was added to the world first.
    EXPECT_EQ(subscribers(ev::move), expected);
    EXPECT_FALSE(subscribed(&a, ev::shoot));
    EXPECT_TRUE(subscribed(copy_b, ev::shoot));

    // The move reaches the copy, which now holds a's subscription, and never reaches a itself.
    the_game.mediator.dispatch(new ev::event(ev::move, ev::event_move{ev::moveforward, 0.5}));
    EXPECT_DOUBLE_EQ(dynamic_cast<listener_walker*>(copy_a)->last_move, 0.5);
    EXPECT_DOUBLE_EQ(a.last_move, 0);
}

TEST_F(WorldStep, DeadEntitiesAreLeftOutAndUnsubscribed) {
    listener_walker doomed;
    walker alive;
    doomed.add_to(start);
    alive.add_to(start);
    world* first = step(&start);
    // Marked dead in the first world, so the next step leaves it out of the new world and
    // unsubscribes its copy.
    first->animated.at(doomed.id)->dead = true;
    auto* dead_copy = dynamic_cast<ev::handler*>(first->animated.at(doomed.id));

    world* second = step(first);
    EXPECT_EQ(second->all.count(doomed.id), 0u);
    EXPECT_EQ(second->all.count(alive.id), 1u);
    EXPECT_FALSE(subscribed(dead_copy, ev::move));
    EXPECT_FALSE(subscribed(&doomed, ev::move));
}

TEST_F(WorldStep, SpawnedShotsJoinTheNewWorldOnlyAndHitInTheSameStep) {
    // The test expects the shot's copy at z = -0.2 after one step. That path reaches near (-0.05)
    // and far (-0.15), while aside is 3 units off in x.
    the_game.fps = 50;
    // The shooter is a target too; it stands behind the shots' start.
    listener_walker shooter(vec3(0, 0, 1));
    shooter.velocity = vec3(0, 0, 0);
    shooter.on_shoot = [](listener_walker&) { return new projectile(anim_state()); };
    ball small(0.05);
    shooter.geom = &small;
    // Two targets on the first 0.2 units of the shot's path along -z.
    walker near(vec3(0, 0, -0.05), "near"), far(vec3(0, 0, -0.15), "far"), aside(vec3(3, 0, -0.1), "aside");
    for (walker* t : {&near, &far, &aside}) {
        t->geom = &small;
        t->velocity = vec3(0, 0, 0);
    }
    shooter.add_to(start);
    near.add_to(start);
    far.add_to(start);
    aside.add_to(start);
    world* first = step(&start);

    // The shoot reaches the shooter's copy in the first world, whose on_shoot puts the new
    // projectile into that copy's spawned list.
    the_game.mediator.dispatch(new ev::event(ev::shoot, std::string()));
    auto* shooter_now = dynamic_cast<listener_walker*>(first->animated.at(shooter.id));
    ASSERT_EQ(shooter_now->spawned.size(), 1u);
    entity* shot = shooter_now->spawned.front();

    world* second = step(first);
    // The step takes the spawned list over and empties it, so the same shot is not added twice.
    EXPECT_TRUE(shooter_now->spawned.empty());
    EXPECT_EQ(first->all.count(shot->id), 0u) << "never in the current world";
    ASSERT_EQ(second->animated.count(shot->id), 1u);
    animated_entity* shot_copy = second->animated.at(shot->id);
    EXPECT_DOUBLE_EQ(shot_copy->state.pos.z, -0.2);
    EXPECT_TRUE(shot_copy->dead);
    EXPECT_TRUE(second->animated.at(near.id)->dead);
    EXPECT_TRUE(second->animated.at(far.id)->dead);
    EXPECT_FALSE(second->animated.at(aside.id)->dead);
    // The shot and its copy belong to the new world.
    EXPECT_EQ(std::count(second->owned.begin(), second->owned.end(), shot), 1);
    // The spawned shot itself and the copy made from it in the same step both belong to the new
    // world.
    EXPECT_EQ(std::count(second->owned.begin(), second->owned.end(), shot_copy), 1);

    world* third = step(second);
    // Entities marked dead by the hit in the second step are dropped in the third step.
    EXPECT_EQ(third->all.count(shot->id), 0u);
    EXPECT_EQ(third->all.count(near.id), 0u);
    EXPECT_EQ(third->all.count(far.id), 0u);
    EXPECT_EQ(third->all.count(aside.id), 1u);
}

TEST_F(WorldStep, SpawnedEntitiesThatDoNotAnimateAreSharedFromThenOn) {
    listener_walker parent;
    // A still never animates, so it is shared and never owned by any world; the test deletes it
    // itself at the end.
    parent.on_shoot = [](listener_walker&) { return new still("made"); };
    parent.add_to(start);
    world* first = step(&start);
    the_game.mediator.dispatch(new ev::event(ev::shoot, std::string()));
    entity* made_still = first->animated.at(parent.id)->spawned.front();

    world* second = step(first);
    world* third = step(second);
    EXPECT_EQ(second->all.at(made_still->id), made_still);
    EXPECT_EQ(third->all.at(made_still->id), made_still);
    EXPECT_EQ(std::count(second->owned.begin(), second->owned.end(), made_still), 0);
    delete made_still;
}

TEST_F(WorldStep, CameraFollowersAreReaimedAtTheirTargetsCopies) {
    walker target(vec3(1, 0, 0));
    anim_state const view;
    // The camera's id is smaller than its target's copy's, which is found anyway.
    auto* cam = new camera_follower(target, 960, 544, 0, 0, view);
    walker late_target(vec3(5, 0, 0));
    // The camera is re-aimed at late_target. The expected x is the late target's stepped position
    // 5 + 1 = 6, plus 0.5.
    cam->target_id = static_cast<int>(late_target.id);
    cam->add_to(start);
    target.add_to(start);
    late_target.add_to(start);

    world* first = step(&start);
    animated_entity* cam_copy = first->animated.at(cam->id);
    vec3 const at = cam_copy->state.pos;
    EXPECT_DOUBLE_EQ(at.x, 6 + 0.5) << "placed from the target's new pose";
    EXPECT_DOUBLE_EQ(at.y, 1);
    EXPECT_DOUBLE_EQ(at.z, 1.5);

    // The target is dead in the first world, so the second step drops it and the camera copy keeps
    // the pose it was copied with.
    first->animated.at(late_target.id)->dead = true;
    world* second = step(first);
    vec3 const kept = second->animated.at(cam->id)->state.pos;
    EXPECT_DOUBLE_EQ(kept.x, at.x) << "a dropped target leaves the copied pose";
    EXPECT_DOUBLE_EQ(kept.z, at.z);
    // The camera was allocated here and is owned by no world, so it is deleted by hand; its copies
    // go with their worlds.
    delete cam;
}

TEST_F(WorldStep, FreeCamerasAreCopiedThoughNoAnimatedMapHoldsThem) {
    auto* cam = new camera_free(480, 272, 0, 0, anim_state());
    cam->add_to(start);
    world* next = step(&start);
    // A free camera is in all but not in animated, yet the step still replaces it and moves its
    // cam_select subscription to the copy.
    entity* copy = next->all.at(cam->id);
    EXPECT_NE(copy, static_cast<entity*>(cam));
    EXPECT_EQ(next->animated.count(cam->id), 0u);
    EXPECT_TRUE(subscribed(dynamic_cast<ev::handler*>(copy), ev::cam_select));
    EXPECT_FALSE(subscribed(cam, ev::cam_select));
    delete cam;
}

namespace {

// A walker whose step turns it into a shot flying along -z: its copy is of
// another class than itself.
struct hatching : walker {
    hatching() : entity(anim_state(), "hatching"), walker(vec3(0, 0, 0), "hatching") {}
    // Returns a projectile instead of a walker, so the copy has a class and an id of its own.
    animated_entity* animate() override { return new projectile(anim_state()); }
};

// A handler whose copies are plain walkers.
struct shedding : walker, ev::handler {
    shedding() : entity(anim_state(), "shedding"), walker(vec3(0, 0, 0), "shedding"), ev::handler({ev::move}) {}
    // The copy is a plain walker, not a handler, so handing the subscription on fails with
    // bad_cast.
    animated_entity* animate() override { return new walker(*this); }
    void handle(ev::event const*) override {}
};

} // namespace

// The step tells an entity's roles once and hands them on to its copies;
// these are the cases where a copy must not take its source's.
TEST_F(WorldStep, ACopyMadeOutsideTheStepIsSteppedAsItself) {
    walker original(vec3(2, 0, 0));
    original.add_to(start);
    step(&start);

    // A copy of a walker that has already been stepped, including its id. The step must move it
    // from 10 to 11 as itself, not by roles recorded for the original.
    walker twin(original);
    twin.state.pos = vec3(10, 0, 0);
    world other(0);
    twin.add_to(other);
    world* next = step(&other);
    EXPECT_DOUBLE_EQ(next->animated.at(twin.id)->state.pos.x, 11);
    EXPECT_EQ(twin.next, next->animated.at(twin.id));
}

TEST_F(WorldStep, ACopyOfAnotherClassIsTreatedAsWhatItIs) {
    the_game.fps = 50;
    hatching egg;
    ball small(0.05);
    egg.geom = &small;
    walker target(vec3(0, 0, -0.3), "target");
    target.velocity = vec3(0, 0, 0);
    target.geom = &small;
    egg.add_to(start);
    target.add_to(start);

    world* first = step(&start);
    ASSERT_EQ(first->animated.count(egg.id), 0u) << "the copy is a new projectile";
    world* second = step(first);
    EXPECT_FALSE(second->animated.at(target.id)->dead) << "the shot has not reached it yet";
    world* third = step(second);
    // The target stands at z = -0.3, which the shot's first flight does not reach and its second
    // passes through.
    EXPECT_TRUE(third->animated.at(target.id)->dead) << "the shot's second flight passes through it";
}

TEST_F(WorldStep, AHandlerWhoseCopyIsNoHandlerStopsTheStep) {
    shedding odd;
    odd.add_to(start);
    // Calls next_world directly, since no world comes back to record in made.
    EXPECT_THROW(loop.next_world(&start, 0), std::bad_cast);
}
