#include "objects/camera.hpp"

#include "core/world.hpp"

// The entity initialiser only counts when a camera is the most derived
// object, which it never is: the concrete kinds build their own.
camera::camera(int width, int height, int x, int y, anim_state const& view)
    : entity(anim_state(), "unnamed"), viewport{width, height, x, y}, view(view), selected(false) {}

void camera::add_to(world& w) {
    w.add(static_cast<entity*>(this));
}
