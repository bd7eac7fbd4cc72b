#pragma once
#include "core/vec3.hpp"

class landscape;

// Walkers (the player and the enemies) keep inside the landscape and stand
// a little above it; there is no gravity.

// How high above the terrain a walker stands.
double const ground_clearance = 0.03;

// p with x and z held in [-width/2, width/2 - 1e-8] and [-depth/2, depth/2 - 1e-8],
// so the ground query stays inside the grid.
vec3 clamp_to_landscape(landscape const& land, vec3 const& p);

// (p.x, ground height below p + 0.03, p.z).
vec3 on_ground(landscape& land, vec3 const& p);
