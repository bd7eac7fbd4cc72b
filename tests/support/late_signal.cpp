// Preloaded into the program by the end-to-end tests (LD_PRELOAD): at the
// very end of an exit, once the program's static objects are destroyed, it
// sends SIGTERM to the process and gives the signal time to act, as a
// signal that comes at that moment would.
#include <csignal>
#include <cstdlib>
#include <ctime>

#include <unistd.h>

namespace {

void signal_late() {
    kill(getpid(), SIGTERM);
    timespec const wait{0, 300 * 1000 * 1000};
    nanosleep(&wait, nullptr);
}

// Registered before the program's own static objects exist, so it runs after
// they are gone.
__attribute__((constructor)) void register_late_signal() { std::atexit(signal_late); }

} // namespace
