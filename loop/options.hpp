#pragma once
#include "script/pydict.hpp"

#include <string>

// Runs the embedded options script over the command line the interpreter was
// started with and fills the settings record's session id, playback mode and
// inverted-y flag. Returns the parsed values, one entry per option. A bad
// option or mode, or a word that is no option, ends the process with status
// 2, the help option with status 0.
pyf::pydict read_options();

// The file to record to or replay when --playbackfile is not given, as the
// options script names it: the session id in the directory "record".
std::string default_playback_file();
