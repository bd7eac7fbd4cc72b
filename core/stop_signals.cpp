#include "core/stop_signals.hpp"

#include "core/event.hpp"
#include "core/game_record.hpp"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <ctime>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

using clock_type = std::chrono::steady_clock;

// The signal that posted the quit, and when it was taken.
struct quit_request {
    int signal;
    clock_type::time_point taken;
};

// On the heap and never freed: the thread outlives main and may take a signal
// while the static objects are being torn down.
struct watch_state {
    std::mutex mutex;
    // Once set, a signal has nothing left to ask for: the run is ending.
    bool ending = false;
    // None before a signal has posted the quit.
    std::optional<quit_request> quit;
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

bool part_of_the_quit(clock_type::time_point taken) {
    return state->quit && taken - state->quit->taken < stop_signals::same_request;
}

// False when the signal asks for the end at once. Under the lock, so that no
// quit is posted once run_ending has returned and the mediator may go away.
bool post_quit(int signal, clock_type::time_point taken) {
    std::lock_guard<std::mutex> lock(state->mutex);
    if (state->ending)
        return part_of_the_quit(taken);
    state->ending = true;
    state->quit = quit_request{signal, taken};
    the_game.mediator.post(new ev::event(ev::quit, std::string(name_of(signal))));
    return true;
}

std::optional<quit_request> posted_quit() {
    std::lock_guard<std::mutex> lock(state->mutex);
    return state->quit;
}

// Nothing is flushed: a blocked standard output must not hold it up. Not by
// _exit, which a sanitizer's run time turns into a flush of stdio first.
[[noreturn]] void end_at_once(int signal) {
    for (;;)
        syscall(SYS_exit_group, 128 + signal);
}

timespec as_timespec(clock_type::duration d) {
    auto const seconds = std::chrono::duration_cast<std::chrono::seconds>(d);
    auto const nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(d - seconds);
    return timespec{static_cast<std::time_t>(seconds.count()), static_cast<long>(nanoseconds.count())};
}

// The next stop signal; 0 when the posted quit's grace runs out first, -1
// when the wait was interrupted.
int next_signal(sigset_t const& set) {
    std::optional<quit_request> const quit = posted_quit();
    if (!quit) {
        int signal = 0;
        return sigwait(&set, &signal) == 0 ? signal : -1;
    }
    clock_type::duration const left = quit->taken + stop_signals::grace - clock_type::now();
    if (left <= clock_type::duration::zero())
        return 0;
    timespec const wait = as_timespec(left);
    int const signal = sigtimedwait(&set, nullptr, &wait);
    if (signal < 0)
        return errno == EAGAIN ? 0 : -1;
    return signal;
}

void take_signals(sigset_t set) {
    for (;;) {
        int const signal = next_signal(set);
        if (signal == 0)
            end_at_once(posted_quit()->signal);
        if (signal > 0 && !post_quit(signal, clock_type::now()))
            end_at_once(signal);
    }
}

} // namespace

namespace stop_signals {

void block() {
    sigset_t const set = stop_set();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void watch() {
    block();
    state = new watch_state;
    std::thread(take_signals, stop_set()).detach();
}

void run_ending() {
    if (!state)
        return;
    std::lock_guard<std::mutex> lock(state->mutex);
    state->ending = true;
}

} // namespace stop_signals
