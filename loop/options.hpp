#pragma once
#include "script/pydict.hpp"

// Runs the embedded options script over the command line the interpreter was
// started with and fills the settings record's session id, playback mode and
// inverted-y flag. Returns the parsed values, one entry per option. A bad
// option ends the process with status 2, the help option with status 0.
pyf::pydict read_options();
