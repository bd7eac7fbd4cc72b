#pragma once
#include <atomic>

// The flags that both loops carry. Event handlers set them on the delivering
// thread while the loop reads them on its own, hence atomic.
class mythread {
public:
    std::atomic<bool> step{false};
    std::atomic<bool> paused;
    std::atomic<bool> running{true};

    explicit mythread(bool start_paused) : paused(start_paused) {}
};
