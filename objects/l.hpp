#pragma once
#include "core/drawn_entity.hpp"

// A static L-shaped model that marks a place in the scene.
class L : public drawn_entity {
public:
    // Throws what the model loader throws when "data/L.rwx" cannot be read.
    L();
    L(L const&) = default;

    void add_to(world& w) override;
};
