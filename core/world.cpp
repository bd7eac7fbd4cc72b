/*
 * Fills a world's id maps and frees a world together with the entities it owns. The copy
 * constructor copies time and the four maps but leaves owned empty, so only the world that owns an
 * entity deletes it.
 */
#include "core/world.hpp"

#include "core/animated_entity.hpp"
#include "core/drawn_entity.hpp"
// Only the declaration of light: add(light*) needs the way to its entity part.
#include "objects/light.hpp"

#include <iostream>

world::world(usec time) : time(time) {}

world::world(world const& other)
    : time(other.time), all(other.all), drawn(other.drawn), animated(other.animated),
      lights(other.lights) {}

void world::add(drawn_entity* e) {
    add(static_cast<entity*>(e));
    drawn[e->id] = e;
}

void world::add(animated_entity* e) {
    add(static_cast<entity*>(e));
    animated[e->id] = e;
}

void world::add(entity* e) { all[e->id] = e; }

void world::add(light* e) {
    add(static_cast<entity*>(e));
    lights[e->id] = e;
}

void world::print() {
    std::cout << all.size() << " " << drawn.size() << " " << animated.size() << " "
              << lights.size() << " : ";
}

void world::reclaim(world* w) {
    // Only the owned entities are deleted; the pointers in the maps are not followed.
    for (entity* e : w->owned) delete e;
    delete w;
}
