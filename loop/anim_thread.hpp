#pragma once
#include "core/handler.hpp"
#include "loop/mythread.hpp"

class world;

// The simulation loop: each step takes its input events, delivers them and
// builds the next world.
class anim_thread : public mythread, public ev::handler {
public:
    // The clock value when the main loop started.
    long start;
    world* initial_world;

    // Subscribes to "quit", "pause", "unpause" and "step", in this order.
    anim_thread(long start, world* initial_world, bool start_paused);

    void handle(ev::event const* e) override;

    // The step's event input and delivery: in the recording modes the keyboard
    // source and the pad are polled and the step's list is recorded; in the
    // replay modes the list is read back and its events posted. Returns true
    // when the replayed data has ended; it has then delivered the quit.
    bool playback_io();
};
