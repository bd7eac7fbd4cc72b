#pragma once
#include "core/usec.hpp"

#include <atomic>

namespace ev {
class event;
}

// The flags that both loops carry. Event handlers set them on the delivering
// thread while the loop reads them on its own, hence atomic.
class mythread {
public:
    std::atomic<bool> step{false};
    std::atomic<bool> paused;
    std::atomic<bool> running{true};

    explicit mythread(bool start_paused) : paused(start_paused) {}

    // Waits while paused, polling every 10000 us; returns the microseconds
    // spent waiting, 0 when not paused. With poll (the main loop) each pass
    // also delivers pending events, since the simulation thread delivers none
    // while it waits. A "step" lets one iteration through and stays paused.
    usec pause_wait(bool poll);

    // The reactions both loops share: quit stops, pause and unpause set the
    // pause, step lets one iteration through. Other kinds are left alone.
    void control(ev::event const* e);
};
