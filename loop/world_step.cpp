#include "loop/anim_thread.hpp"

#include "core/animated_entity.hpp"
#include "core/handler.hpp"
#include "core/world.hpp"
#include "loop/entity_roles.hpp"
#include "objects/camera_follower.hpp"
#include "objects/projectile.hpp"

#include <algorithm>
#include <memory>
#include <typeinfo>
#include <vector>

namespace {

bool by_id(entity const* a, entity const* b) { return a->id < b->id; }

// What the handlers spawned since the last step, in id order. The
// entities never enter old's maps.
std::vector<entity*> take_spawned(world const& old) {
    std::vector<entity*> taken;
    for (auto const& entry : old.animated) {
        std::list<entity*>& spawned = entry.second->spawned;
        taken.insert(taken.end(), spawned.begin(), spawned.end());
        spawned.clear();
    }
    std::stable_sort(taken.begin(), taken.end(), by_id);
    return taken;
}

// The copy's handler part; a copy that is not a handler throws, as a cast
// to a reference does.
ev::handler& handler_of(entity_roles const& copy) {
    if (!copy.handler)
        throw std::bad_cast();
    return *copy.handler;
}

// Drops a dead entity, replaces an animated one by its advanced copy and
// shares any other.
void carry(entity* e, world& next) {
    entity_roles const& roles = roles_of(*e);
    if (e->dead) {
        if (roles.handler)
            roles.handler->unsubscribe_all();
        return;
    }
    if (!roles.animated) {
        e->add_to(next);
        return;
    }
    animated_entity* const copy = roles.animated->animate();
    next.own(copy);
    roles.animated->next = copy;
    entity_roles const& copy_roles = hand_on_roles(roles, *copy);
    if (roles.handler) {
        // The copy joins the end of every list, so handlers keep id order.
        roles.handler->unsubscribe_all();
        handler_of(copy_roles).subscribe(*roles.handler);
    }
    copy->add_to(next);
}

// Re-aims every camera follower at its target's copy, which is in next
// already whichever of the two ids is larger.
void reaim_followers(world& next) {
    for (auto const& entry : next.animated) {
        if (!roles_of(*entry.second).follower)
            continue;
        auto* const camera = static_cast<camera_follower*>(entry.second);
        auto const target = next.animated.find(static_cast<uint32_t>(camera->target_id));
        if (target != next.animated.end())
            camera->follow(*target->second);
    }
}

// The hit test reads only this step's dead flags and marks only the copies, so
// the order of the pairs does not matter.
void hit_test(std::vector<animated_entity*> const& stepped) {
    std::vector<projectile*> shots;
    std::vector<animated_entity*> targets;
    shots.reserve(stepped.size());
    targets.reserve(stepped.size());
    for (animated_entity* a : stepped) {
        entity_roles const& roles = roles_of(*a);
        if (roles.projectile)
            shots.push_back(static_cast<projectile*>(a));
        else if (roles.target)
            targets.push_back(a);
    }
    for (projectile* shot : shots)
        for (animated_entity* target : targets)
            if (!shot->dead && !target->dead && shot->hits(*target)) {
                shot->next->dead = true;
                target->next->dead = true;
            }
}

} // namespace

world* anim_thread::next_world(world* old, usec time) {
    std::vector<entity*> const spawned = take_spawned(*old);
    // Released with what it owns should an entity's operation throw.
    std::unique_ptr<world, void (*)(world*)> next(new world(time), &world::reclaim);
    // A copy per entity at most, and each spawned one itself besides.
    next->owned.reserve(old->all.size() + 2 * spawned.size());

    for (auto const& entry : old->all)
        carry(entry.second, *next);
    for (entity* e : spawned) {
        // Advanced or dead, a spawned entity stands in no world: the new one owns it.
        if (e->dead || roles_of(*e).animated)
            next->own(e);
        carry(e, *next);
    }

    reaim_followers(*next);

    std::vector<animated_entity*> stepped;
    stepped.reserve(old->animated.size() + spawned.size());
    for (auto const& entry : old->animated)
        stepped.push_back(entry.second);
    for (entity* e : spawned)
        if (animated_entity* a = roles_of(*e).animated)
            stepped.push_back(a);
    hit_test(stepped);

    return next.release();
}
