#pragma once
#include "core/animated_entity.hpp"
#include "core/drawn_entity.hpp"

// A cube circling the world's vertical axis; a target for the shots.
class planet : public drawn_entity, public animated_entity {
public:
    // Throws what the model loader throws when "data/cube.rwx" cannot be read.
    planet();
    planet(planet const&) = default;

    void add_to(world& w) override;
    // The copy, turned about the vertical axis by one period's angle.
    animated_entity* animate() override;
};
