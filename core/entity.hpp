#pragma once
#include "core/anim_state.hpp"
#include "core/entity_roles.hpp"

#include <cstdint>
#include <list>
#include <string>

class world;

// The virtual base of every world object. A copy keeps the id, which links an
// entity to its copies in later worlds and keys the worlds' maps.
class entity {
public:
    anim_state state;
    anim_state draw_state;
    bool dead;
    // Made by event handlers since the last step; the step takes them out.
    std::list<entity*> spawned;
    std::string name;
    uint32_t id;
    // Kept by the world step only; no operation of the entity reads it.
    entity_roles roles;

    // The id the next constructed entity gets; 1 before the first.
    static uint32_t next_id;

    entity(anim_state const& state, std::string const& name);
    entity(entity const&) = default;

    // Registers the object in w by its roles.
    virtual void add_to(world& w) = 0;
    // p in the draw pose's frame: inverse rotation first, then minus the position.
    virtual vec3 to_local(vec3 const& p);
    // Leaves the spawned entities alive: the step owns them.
    virtual ~entity() = default;
};
