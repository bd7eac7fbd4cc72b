#pragma once
#include "core/gfx.hpp"

// The head-up display; not part of any world. It lives until the process
// ends, so it has no virtual destructor.
class hud {
public:
    gfx::texture crosshair;

    hud();

    virtual void draw() {}
};
