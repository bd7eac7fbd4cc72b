#pragma once
#include "core/animated_entity.hpp"

// An invisible point light that circles the vertical axis.
class light : public animated_entity {
public:
    light();
    light(light const&) = default;

    animated_entity* animate() override;
    ~light() override = default;
    virtual void apply() {}
    void add_to(world& w) override;
};
