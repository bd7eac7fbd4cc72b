#pragma once
#include "core/settings.hpp"

// "record" and "replay" step on the simulation thread at the fixed period;
// the other modes make one step per drawn frame on the main thread.
inline bool threaded_mode(int mode) { return mode == record || mode == replay; }
