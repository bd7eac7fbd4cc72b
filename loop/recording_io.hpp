#pragma once
#include "core/event.hpp"

#include <list>

class _game;
class recording_oarchive;
class recording_iarchive;

// Records in and out of the recording, with its error rules. A write that the
// stream does not take in full is reported on standard output and ends the
// process with status -1; a read that runs out of data, or fails, returns
// false.

void write_game_record(recording_oarchive& oa, _game const& game);
// False when the data is shorter than the game record; the caller reports it.
bool read_game_record(recording_iarchive& ia, _game& game);

// One step: the number of events, the item version 0, then the events.
void write_step_list(recording_oarchive& oa, std::list<ev::event> const& events);

// Hands what has been written so far to the kernel (write, not fsync), so
// that a run ended at once, by a second signal, SIGKILL or a crash, keeps it.
// A write that fails is reported and ends the process, as above.
void flush_recording(recording_oarchive& oa);

// The report of a failed write of the recording; ends the process with -1.
[[noreturn]] void recording_write_failed();

// False, with events emptied, when the data ends before the list is complete.
// A kind without a payload rule ends the process.
bool read_step_list(recording_iarchive& ia, std::list<ev::event>& events);
