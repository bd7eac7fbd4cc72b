#pragma once
#include "core/entity.hpp"

class geom;

// An entity with model geometry to draw. The geometry is shared by all copies
// and lives for the whole run, so nothing here deletes it.
class drawn_entity : public virtual entity {
public:
    ::geom* geom;

    // The entity part is built by the concrete class (virtual base), so these
    // arguments are not used.
    drawn_entity(anim_state const& state, std::string const& name);
    drawn_entity(drawn_entity const&) = default;

    virtual void draw(bool flag);
    virtual void draw_bounds();
    virtual void spare_hook_1() {}
    virtual void spare_hook_2() {}
    virtual ~drawn_entity() = default;
};
