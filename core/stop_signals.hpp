#pragma once
#include <chrono>

// SIGINT (Ctrl-C) and SIGTERM end the run as a "quit" does, with the signal's
// name as its payload, so the recording is closed in full. The signals are
// taken by a thread of their own with sigwait: a handler could do nothing
// that posts an event safely.
//
// One stop request always ends the process: in order where the run can end,
// at once with 128 + the signal's number where its end is held up (an output
// nobody reads) or never comes (an open that waits for a peer).
namespace stop_signals {

// A stop signal taken within this time of the one that posted the quit is
// part of the same request: whoever signals a process and then its group
// (timeout, many supervisors) delivers it twice, microseconds apart.
constexpr std::chrono::milliseconds same_request{1000};

// A quit that a signal posted and that has not ended the process this long
// after it ends it at once, with that signal's 128 + number. Time enough for
// an end that is only slow, such as a reader that drains late.
constexpr std::chrono::milliseconds grace{4000};

// Blocks both signals in the calling thread: from then on one that comes is
// kept for the thread that watch starts, whatever the action the process
// inherited for it (a shell ignores SIGINT in a background job).
void block();

// Blocks both signals in the calling thread and starts the thread that takes
// them. Call it before any other thread exists, so that every later thread
// inherits the mask (the interpreter's own SIGINT handler then never runs).
// The first signal posts the quit; it waits in the mediator until the next
// delivery, also when it comes before the loops exist. A signal taken later
// than same_request after it ends the process at once with 128 + its
// number: the way out of an end that hangs.
void watch();

// The run has begun to end, asked for or not: a delivered quit, the loop's
// end in main, a failure about to be reported (fatal_report, pyf::err, and so
// the interpreter's SystemExit), the help or a usage error about to be
// written. From now on no quit is posted to the mediator, which may soon be
// gone, and a stop signal that is not part of a signal's quit ends the
// process at once: nothing is left to ask for in order.
void run_ending();

} // namespace stop_signals
