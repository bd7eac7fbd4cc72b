#pragma once
#include "core/entity_roles.hpp"

// The world step's roles of an entity (core/entity_roles.hpp).

// e's roles, worked out by casts the first time they are asked for.
entity_roles const& roles_of(entity& e);

// Gives copy, which from's object has just returned from its animate, the
// same roles without working them out again; only a handler's part is looked
// up. A copy of another class than its source's works its own out.
entity_roles const& hand_on_roles(entity_roles const& from, animated_entity& copy);
