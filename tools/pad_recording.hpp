#pragma once
#include "core/event.hpp"

#include <list>
#include <streambuf>

// A recording of a run with a pad held in a slowly changing position: the
// pad's four move events in every step, as its poll makes them, and a shot
// every shot_every steps (none for 0). The tool make_recording writes it to
// a file; the benchmarks and the replay tests make it in memory.

// The events of the given step, counted from 0.
std::list<ev::event> pad_recording_step(long step, long shot_every);

// The game record at the rate 50, then steps step lists. A write the stream
// does not take ends the process, as a recording's does.
void write_pad_recording(std::streambuf& sb, long steps, long shot_every);
