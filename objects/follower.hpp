#pragma once
#include "core/animated_entity.hpp"
#include "core/drawn_entity.hpp"

class landscape;

// A small cube standing on the terrain below another object.
class follower : public drawn_entity, public animated_entity {
public:
    // Only its entity pose is read; neither pointer is owned.
    entity const* target;
    landscape* land;

    // Throws what the model loader throws when "data/smallcube.rwx" cannot be read.
    follower(entity const& target, landscape& land);
    follower(follower const&) = default;

    void add_to(world& w) override;
    // The copy at the target's x and z, on the bare ground height there.
    animated_entity* animate() override;
};
