/*
 * Tests entity ids, copying, geometry forwarding and to_local, then how world lists entities by
 * role and by id, copies its lists without ownership and deletes only what it owns. The plain and
 * walker types register themselves through add_to, and the shared destroyed counter shows which
 * destructors ran.
 */
#include "assets/geom.hpp"
#include "core/animated_entity.hpp"
#include "core/drawn_entity.hpp"
#include "core/world.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Counts destructions so ownership can be checked.
int destroyed = 0;

// Registers only through the entity overload, so it lands in all but in neither role map.
struct plain : entity {
    plain(std::string const& name = "plain") : entity(anim_state(), name) {}
    void add_to(world& w) override { w.add(static_cast<entity*>(this)); }
    ~plain() override { ++destroyed; }
};

struct walker : drawn_entity, animated_entity {
    // entity is built from this initialiser, not from drawn_entity's, which is why
    // ConstructionAndCopy sees the name "w" rather than "unnamed".
    walker(anim_state const& s, std::string const& name)
        : entity(s, name), drawn_entity(anim_state(), "unnamed") {}
    animated_entity* animate() override { return new walker(*this); }
    void add_to(world& w) override {
        w.add(static_cast<animated_entity*>(this));
        w.add(static_cast<drawn_entity*>(this));
    }
    ~walker() override { ++destroyed; }
};

struct counting_geom : geom {
    int draws = 0, bounds = 0;
    void draw(bool) override { ++draws; }
    void draw_bounds() override { ++bounds; }
};

} // namespace

// Each construction takes the next id and a copy keeps its source's: with a at n and b at n + 1,
// the copies add none, c gets n + 2 and next_id is n + 3.
TEST(Entity, IdsCountConstructionsNotCopies) {
    plain a;
    plain b;
    EXPECT_EQ(b.id, a.id + 1);
    plain copy1(a), copy2(b);
    EXPECT_EQ(copy1.id, a.id);
    plain c;
    EXPECT_EQ(c.id, b.id + 1);
    EXPECT_EQ(entity::next_id, c.id + 1);
}

TEST(Entity, ConstructionAndCopy) {
    anim_state s(vec3(1, 2, 3), quat::make_rot(vec3(0, 1, 0), 0.5));
    walker w(s, "w");
    EXPECT_EQ(w.name, "w");
    EXPECT_EQ(w.state.pos.y, 2);
    EXPECT_EQ(w.draw_state.pos.x, 0);
    EXPECT_EQ(w.draw_state.rot.w, 1);
    EXPECT_FALSE(w.dead);
    EXPECT_TRUE(w.spawned.empty());
    EXPECT_EQ(w.geom, nullptr);
    EXPECT_EQ(w.next, nullptr);

    counting_geom g;
    w.geom = &g;
    w.dead = true;
    w.draw_state.pos = vec3(7, 8, 9);
    // The copy keeps the id, the geom pointer itself, and every flag and pose changed above.
    walker copy(w);
    EXPECT_EQ(copy.id, w.id);
    EXPECT_EQ(copy.name, "w");
    EXPECT_EQ(copy.geom, &g);
    EXPECT_TRUE(copy.dead);
    EXPECT_EQ(copy.draw_state.pos.z, 9);
    EXPECT_EQ(copy.state.rot.y, w.state.rot.y);
}

TEST(Entity, DrawForwardsToTheGeometry) {
    walker w(anim_state(), "w");
    w.draw_bounds(); // no geometry: nothing
    counting_geom g;
    w.geom = &g;
    w.draw(true);
    w.draw_bounds();
    EXPECT_EQ(g.draws, 1);
    EXPECT_EQ(g.bounds, 1);
}

TEST(Entity, ToLocalUsesTheDrawPose) {
    plain e;
    e.state.pos = vec3(100, 100, 100); // ignored
    vec3 p = e.to_local(vec3(1, 2, 3));
    EXPECT_EQ(p.x, 1);
    EXPECT_EQ(p.z, 3);
    // With no rotation yet only the position is taken away: (1, 2, 3) - (0.5, -1, 2) = (0.5, 3,
    // 1).
    e.draw_state.pos = vec3(0.5, -1, 2);
    p = e.to_local(vec3(1, 2, 3));
    EXPECT_DOUBLE_EQ(p.x, 0.5);
    EXPECT_DOUBLE_EQ(p.y, 3);
    EXPECT_DOUBLE_EQ(p.z, 1);
    // Inverse rotation first, then minus the position.
    e.draw_state.rot = quat::make_rot(vec3(0, 1, 0), M_PI / 2);
    // Undoing a quarter turn about y takes (0, 0, -1) back to (1, 0, 0); minus (0.5, -1, 2) that
    // gives (0.5, 1, -2).
    p = e.to_local(vec3(0, 0, -1));
    EXPECT_NEAR(p.x, 1 - 0.5, 1e-12);
    EXPECT_NEAR(p.y, 0 + 1, 1e-12);
    EXPECT_NEAR(p.z, 0 - 2, 1e-12);
}

TEST(Entity, DestroyingLeavesSpawnedAlive) {
    destroyed = 0;
    plain* child = new plain;
    {
        plain parent;
        // The parent's destructor leaves spawned alone, so one destruction is counted and the test
        // frees the child itself.
        parent.spawned.push_back(child);
    }
    EXPECT_EQ(destroyed, 1);
    delete child;
}

TEST(World, AddsByRoleAndReplacesById) {
    world w(40000);
    EXPECT_EQ(w.time, 40000);
    walker a(anim_state(), "a");
    w.add(static_cast<animated_entity*>(&a));
    w.add(static_cast<drawn_entity*>(&a));
    EXPECT_EQ(w.all.size(), 1u);
    EXPECT_EQ(w.animated.size(), 1u);
    EXPECT_EQ(w.drawn.size(), 1u);
    EXPECT_EQ(w.all[a.id], static_cast<entity*>(&a));

    walker copy(a);
    // The copy shares a's id, so its add_to replaces a in all and drawn rather than adding a
    // second entry.
    copy.add_to(w);
    EXPECT_EQ(w.all.size(), 1u);
    EXPECT_EQ(w.all[a.id], static_cast<entity*>(&copy));
    EXPECT_EQ(w.drawn[a.id], static_cast<drawn_entity*>(&copy));

    plain p;
    p.add_to(w);
    EXPECT_EQ(w.all.size(), 2u);
    EXPECT_EQ(w.drawn.size(), 1u);
    // Ordered by id.
    EXPECT_EQ(w.all.begin()->first, a.id);
}

TEST(World, CopyListsTheSameObjectsAndOwnsNone) {
    destroyed = 0;
    world* w = new world(0);
    plain* mine = new plain;
    mine->add_to(*w);
    w->own(mine);
    plain outsider;
    outsider.add_to(*w);

    world copy(*w);
    EXPECT_EQ(copy.all.at(mine->id), mine);
    EXPECT_TRUE(copy.owned.empty());
    plain extra;
    extra.add_to(copy);
    EXPECT_EQ(w->all.size(), 2u);
    EXPECT_EQ(copy.all.size(), 3u);

    // Reclaiming destroys exactly the owned object.
    world::reclaim(w);
    EXPECT_EQ(destroyed, 1);
    {
        // A world that owns nothing destroys none of its listed entities when it goes out of
        // scope.
        world listed(0);
        outsider.add_to(listed);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(World, PrintWritesTheFourSizes) {
    world w(0);
    testing::internal::CaptureStdout();
    w.print();
    // An empty world prints four zeros and " : "; a walker raises three of the sizes to 1 and
    // leaves the fourth at 0.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "0 0 0 0 : ");
    walker a(anim_state(), "a");
    a.add_to(w);
    testing::internal::CaptureStdout();
    w.print();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "1 1 1 0 : ");
}
