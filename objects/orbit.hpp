#pragma once
#include "core/vec3.hpp"

// p turned about the world's vertical axis by one period's angle
// (period_us / 1e6 radians); the planet and the light orbit by it.
vec3 orbit_step(vec3 const& p);
