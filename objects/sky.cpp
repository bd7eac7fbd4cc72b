/*
 * Places the sky at (0, -1, 0), a quarter turn about x; it loads its texture and is only drawn,
 * never stepped.
 */
#include "objects/sky.hpp"

#include "core/world.hpp"

sky::sky()
    : entity(anim_state(vec3(0, -1, 0), quat::make_rot(vec3(1, 0, 0), 1.570796325)), "sky"),
      drawn_entity(anim_state(), "sky"), texture("data/warez/skysmall.png", 0) {
    build();
}

void sky::draw(bool) {}

void sky::build() {}

void sky::add_to(world& w) {
    w.add(static_cast<drawn_entity*>(this));
}
