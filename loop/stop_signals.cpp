#include "loop/stop_signals.hpp"

#include "core/event.hpp"
#include "core/game_record.hpp"

#include <chrono>
#include <csignal>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// On the heap and never freed: the thread outlives main and may take a signal
// while the static objects are being torn down.
struct watch_state {
    std::mutex mutex;
    // Once set, a signal has nothing left to ask for: the run is ending.
    bool ending = false;
    // When the signal that posted the quit was taken; none before.
    std::optional<std::chrono::steady_clock::time_point> quit_taken;
};

watch_state* state = nullptr;

sigset_t stop_set() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

char const* name_of(int signal) { return signal == SIGINT ? "SIGINT" : "SIGTERM"; }

bool part_of_the_quit(std::chrono::steady_clock::time_point taken) {
    return state->quit_taken && taken - *state->quit_taken < stop_signals::same_request;
}

// False when the signal asks for the end at once. Under the lock, so that no
// quit is posted once run_ended has returned and the mediator may go away.
bool post_quit(int signal, std::chrono::steady_clock::time_point taken) {
    std::lock_guard<std::mutex> lock(state->mutex);
    if (state->ending)
        return part_of_the_quit(taken);
    state->ending = true;
    state->quit_taken = taken;
    the_game.mediator.post(new ev::event(ev::quit, std::string(name_of(signal))));
    return true;
}

// Nothing is flushed: a blocked standard output must not hold it up. Not by
// _exit, which a sanitizer's run time turns into a flush of stdio first.
[[noreturn]] void end_at_once(int signal) {
    for (;;)
        syscall(SYS_exit_group, 128 + signal);
}

void take_signals(sigset_t set) {
    for (;;) {
        int signal = 0;
        if (sigwait(&set, &signal) != 0)
            continue;
        if (!post_quit(signal, std::chrono::steady_clock::now()))
            end_at_once(signal);
    }
}

} // namespace

namespace stop_signals {

void watch() {
    sigset_t const set = stop_set();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    state = new watch_state;
    std::thread(take_signals, set).detach();
}

void run_ended() {
    if (!state)
        return;
    std::lock_guard<std::mutex> lock(state->mutex);
    state->ending = true;
}

} // namespace stop_signals
