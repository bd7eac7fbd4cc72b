#pragma once
#include "core/anim_state.hpp"
#include "core/animated_entity.hpp"

// A viewpoint. The derived kinds build the entity part at the origin; the
// view pose given here is only kept.
class camera : public animated_entity {
public:
    struct rect {
        int width;
        int height;
        int x;
        int y;
    };

    rect viewport;
    anim_state view;
    bool selected;

    camera(int width, int height, int x, int y, anim_state const& view);
    camera(camera const&) = default;

    animated_entity* animate() override = 0;
    ~camera() override = default;
    virtual void apply() {}
    // A plain entity only.
    void add_to(world& w) override;
};
