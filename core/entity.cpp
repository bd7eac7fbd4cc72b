/*
 * Numbers each constructed entity from 1 upward; copies keep their id, so only constructions
 * advance the counter.
 */
#include "core/entity.hpp"

uint32_t entity::next_id = 1;

entity::entity(anim_state const& state, std::string const& name)
    : state(state), draw_state(), dead(false), name(name), id(next_id++) {}

vec3 entity::to_local(vec3 const& p) { return draw_state.rot.conj().rotate(p) - draw_state.pos; }
