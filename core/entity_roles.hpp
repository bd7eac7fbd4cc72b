#pragma once
#include <typeinfo>

class entity;
class animated_entity;
namespace ev {
class handler;
}

// What the world step needs to know of an object's class: its animated and
// handler parts and the kinds of object it treats apart. Telling these by
// casts on every entity in every step cost more than the step's own work, so
// they are worked out once for an object and handed on to each copy, which
// is of the same class (loop/entity_roles.hpp).
struct entity_roles {
    // The object they were worked out for: a member-wise copy carries its
    // source's, so it is told by this that it has none of its own yet.
    entity const* owner = nullptr;
    std::type_info const* type = nullptr;
    animated_entity* animated = nullptr;
    ev::handler* handler = nullptr;
    bool follower = false;
    bool projectile = false;
    // Drawn, neither a player nor a projectile: what the shots can hit.
    bool target = false;
};
