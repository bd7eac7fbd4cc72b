#pragma once
#include <fstream>
#include <string>

// Opens the file to replay or to record to, by the playback mode, builds its
// archive into the settings record and reads or writes the game record. A
// file that cannot be opened is reported as "no such file " and its name and
// ends the process with -1, as does a replay whose game record cannot be read
// (too short, or a file that opens but fails to read, such as a directory).
// A recording is emptied when it exists, unless first_free (the default
// name): then a taken name is left alone and the recording made under the
// first free one of name-2, name-3, ..., which "recording to" names.
// Returns the recording's stream buffer, for close_recording, or null when
// replaying. The streams and archives live until the process ends.
std::filebuf* open_playback_file(std::string const& name, bool first_free);

// Writes out what the buffer still holds and closes the file; a failed write
// ends the process with -1, like a failed write during the run.
void close_recording(std::filebuf& file);
