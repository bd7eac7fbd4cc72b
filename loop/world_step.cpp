#include "loop/anim_thread.hpp"

#include "core/animated_entity.hpp"
#include "core/drawn_entity.hpp"
#include "core/world.hpp"
#include "objects/camera_follower.hpp"
#include "objects/player.hpp"
#include "objects/projectile.hpp"

#include <algorithm>
#include <memory>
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

// Drops a dead entity, replaces an animated one by its advanced copy and
// shares any other.
void carry(entity* e, world& next) {
    ev::handler* const as_handler = dynamic_cast<ev::handler*>(e);
    if (e->dead) {
        if (as_handler)
            as_handler->unsubscribe_all();
        return;
    }
    animated_entity* const as_animated = dynamic_cast<animated_entity*>(e);
    if (!as_animated) {
        e->add_to(next);
        return;
    }
    animated_entity* const copy = as_animated->animate();
    next.own(copy);
    as_animated->next = copy;
    if (as_handler) {
        // The copy joins the end of every list, so handlers keep id order.
        as_handler->unsubscribe_all();
        dynamic_cast<ev::handler&>(*copy).subscribe(*as_handler);
    }
    copy->add_to(next);
}

// Re-aims every camera follower at its target's copy, which is in next
// already whichever of the two ids is larger.
void reaim_followers(world& next) {
    for (auto const& entry : next.animated) {
        auto* const camera = dynamic_cast<camera_follower*>(entry.second);
        if (!camera)
            continue;
        auto const target = next.animated.find(static_cast<uint32_t>(camera->target_id));
        if (target != next.animated.end())
            camera->follow(*target->second);
    }
}

bool is_target(animated_entity* a) {
    return dynamic_cast<drawn_entity*>(a) && !dynamic_cast<player*>(a);
}

// The hit test reads only this step's dead flags and marks only the copies, so
// the order of the pairs does not matter.
void hit_test(std::vector<animated_entity*> const& stepped) {
    std::vector<projectile*> shots;
    std::vector<animated_entity*> targets;
    for (animated_entity* a : stepped) {
        if (auto* shot = dynamic_cast<projectile*>(a))
            shots.push_back(shot);
        else if (is_target(a))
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

world* anim_thread::next_world(world* old, long time) {
    std::vector<entity*> const spawned = take_spawned(*old);
    // Released with what it owns should an entity's operation throw.
    std::unique_ptr<world, void (*)(world*)> next(new world(time), &world::reclaim);

    for (auto const& entry : old->all)
        carry(entry.second, *next);
    for (entity* e : spawned) {
        // Advanced or dead, a spawned entity stands in no world: the new one owns it.
        if (e->dead || dynamic_cast<animated_entity*>(e))
            next->own(e);
        carry(e, *next);
    }

    reaim_followers(*next);

    std::vector<animated_entity*> stepped;
    for (auto const& entry : old->animated)
        stepped.push_back(entry.second);
    for (entity* e : spawned)
        if (auto* a = dynamic_cast<animated_entity*>(e))
            stepped.push_back(a);
    hit_test(stepped);

    return next.release();
}
