#pragma once
#include "core/handler.hpp"
#include "loop/mythread.hpp"

#include <atomic>

class world;

// The main loop and draw side. Built by main before anything else subscribes,
// so it is delivered to first for every kind it shares with the others.
class draw_thread : public mythread, public ev::handler {
public:
    // Name a screenshot after the next drawn frame.
    std::atomic<bool> screenshot{false};

    // Subscribes to "quit", "pause", "unpause", "step", "start_gui",
    // "screenshot", "draw_bounding_volumes" and "state", in this order.
    explicit draw_thread(bool start_paused);

    void handle(ev::event const* e) override;

    // Runs until a "quit" or, stepping per frame, the end of the replayed
    // data; starts and joins the simulation thread (threaded modes) and the
    // pad thread ("joystick"). Frames follow each other without a pause.
    void run(world& start);
};
