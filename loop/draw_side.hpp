#pragma once
#include "core/usec.hpp"

// The draw side's work on the window of recent worlds, _game::window, oldest
// first. Each call runs under the loop exclusion, which it takes itself.

// One frame at the loop's time t (clock less start less pauses). With wait it
// takes the first world, waiting for it, and marks it as the one world never
// reclaimed. Otherwise it moves the worlds handed over into the window and
// draws: the previous frame's world when stepping per frame, else the moment
// one period before t, interpolated between the two worlds around it.
void draw_frame(usec t, bool wait);

// The following two expect the caller to hold the exclusion.

// Sets the draw poses of window world i from their poses and draws it.
void draw_snapshot(unsigned i);
// Drops the n oldest worlds and reclaims each but the first of the run.
void drop_snapshots(unsigned n);
