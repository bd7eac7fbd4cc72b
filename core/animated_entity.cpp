#include "core/animated_entity.hpp"

// The entity part of a concrete object is built by its most derived class.
animated_entity::animated_entity() : entity(anim_state(), "unnamed"), next(nullptr) {}
