#pragma once
#include "core/drawn_entity.hpp"
#include "core/gfx.hpp"

// The static sky: a texture drawn around the scene, no geometry.
class sky : public drawn_entity {
public:
    gfx::texture texture;

    sky();
    sky(sky const&) = default;

    void draw(bool flag) override;
    virtual void build();
    void add_to(world& w) override;
};
