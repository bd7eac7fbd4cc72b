#pragma once
#include <chrono>

// SIGINT (Ctrl-C) and SIGTERM end the run as a "quit" does, with the signal's
// name as its payload, so the recording is closed in full. The signals are
// taken by a thread of their own with sigwait: a handler could do nothing
// that posts an event safely.
namespace stop_signals {

// A stop signal taken within this time of the one that posted the quit is
// part of the same request: whoever signals a process and then its group
// (timeout, many supervisors) delivers it twice, microseconds apart.
constexpr std::chrono::milliseconds same_request{1000};

// Blocks both signals in the calling thread and starts the thread that takes
// them. Call it before any other thread exists, so that every later thread
// inherits the mask (the interpreter's own SIGINT handler then never runs).
// The first signal posts the quit; it waits in the mediator until the next
// delivery, also when it comes before the loops exist. A signal taken later
// than same_request after it ends the process at once with 128 + its
// number: the way out of an end that hangs.
void watch();

// The loops have ended and the orderly end runs: from now on no quit is
// posted to the mediator any more, and a signal that is not part of the
// quit's request ends the process at once.
void run_ended();

} // namespace stop_signals
