// Preloaded into the program by the end-to-end tests (LD_PRELOAD): its
// constructor sends SIGINT to the process, after the program's first code
// has run but before its libraries' constructors and main, as a signal that
// comes in the first moments of a run would.
#include <csignal>

#include <unistd.h>

namespace {

__attribute__((constructor)) void signal_early() { kill(getpid(), SIGINT); }

} // namespace
