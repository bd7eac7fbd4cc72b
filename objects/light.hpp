#pragma once
#include "core/animated_entity.hpp"

// An invisible point light that circles the vertical axis below the planet.
// Kept to core headers: the world includes it to reach the entity part.
class light : public animated_entity {
public:
    light();
    light(light const&) = default;

    // The copy, turned about the vertical axis by one period's angle.
    animated_entity* animate() override;
    ~light() override = default;
    virtual void apply() {}
    void add_to(world& w) override;
};
