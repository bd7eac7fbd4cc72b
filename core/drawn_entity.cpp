/*
 * Forwards drawing to the entity's geometry; draw needs geom set, while draw_bounds skips a null
 * one.
 */
#include "core/drawn_entity.hpp"

#include "assets/geom.hpp"

drawn_entity::drawn_entity(anim_state const& state, std::string const& name)
    : entity(state, name), geom(nullptr) {}

void drawn_entity::draw(bool flag) { geom->draw(flag); }

void drawn_entity::draw_bounds() {
    if (geom) geom->draw_bounds();
}
