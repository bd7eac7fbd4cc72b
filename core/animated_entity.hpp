#pragma once
#include "core/entity.hpp"

// An entity that the step advances by asking it for an advanced copy.
class animated_entity : public virtual entity {
public:
    // The copy that replaced this entity in the next world; set by the step.
    animated_entity* next;

    animated_entity();
    animated_entity(animated_entity const&) = default;

    // A new member-wise copy advanced by one step; the receiver is unchanged
    // and the caller takes the copy.
    virtual animated_entity* animate() = 0;
    virtual ~animated_entity() = default;
};
