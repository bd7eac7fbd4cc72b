#pragma once

// SIGINT (Ctrl-C) and SIGTERM end the run as a "quit" does, with the signal's
// name as its payload, so the recording is closed in full. The signals are
// taken by a thread of their own with sigwait: a handler could do nothing
// that posts an event safely.
namespace stop_signals {

// Blocks both signals in the calling thread and starts the thread that takes
// them. Call it before any other thread exists, so that every later thread
// inherits the mask (the interpreter's own SIGINT handler then never runs).
// The first signal posts the quit; it waits in the mediator until the next
// delivery, also when it comes before the loops exist. Any further signal
// ends the process at once with 128 + its number.
void watch();

// The loops have ended and the orderly end runs: from now on a signal ends
// the process at once, and no quit is posted to the mediator any more.
void run_ended();

} // namespace stop_signals
