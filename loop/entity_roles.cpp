/*
 * Caches on each entity what its casts found, so later asks cost one pointer compare. roles_of
 * trusts the cache only while its owner field points at the entity itself, so roles carried along
 * by a copy of another entity count as stale and are worked out anew; hand_on_roles copies the
 * class-wide answers and redoes only the pointers, which belong to one object.
 */
#include "loop/entity_roles.hpp"

#include "core/animated_entity.hpp"
#include "core/drawn_entity.hpp"
#include "core/handler.hpp"
#include "objects/camera_follower.hpp"
#include "objects/player.hpp"
#include "objects/projectile.hpp"

namespace {

entity_roles const& work_out(entity& e) {
    entity_roles& r = e.roles;
    r.owner = &e;
    r.type = &typeid(e);
    r.animated = dynamic_cast<animated_entity*>(&e);
    r.handler = dynamic_cast<ev::handler*>(&e);
    r.follower = dynamic_cast<camera_follower*>(&e) != nullptr;
    r.projectile = dynamic_cast<projectile*>(&e) != nullptr;
    // A target is a drawn entity that is neither a projectile nor a player.
    r.target = !r.projectile && dynamic_cast<drawn_entity*>(&e) && !dynamic_cast<player*>(&e);
    return r;
}

} // namespace

entity_roles const& roles_of(entity& e) {
    return e.roles.owner == &e ? e.roles : work_out(e);
}

entity_roles const& hand_on_roles(entity_roles const& from, animated_entity& copy) {
    entity& e = copy;
    if (&typeid(e) != from.type)
        return work_out(e);
    entity_roles& r = e.roles;
    r = from;
    r.owner = &e;
    // Taken from copy itself, since from's pointers address the source object.
    r.animated = &copy;
    r.handler = from.handler ? dynamic_cast<ev::handler*>(&copy) : nullptr;
    return r;
}
