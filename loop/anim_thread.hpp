#pragma once
#include "core/handler.hpp"
#include "core/usec.hpp"
#include "loop/mythread.hpp"

class world;

// The simulation loop: each step takes its input events, delivers them and
// builds the next world.
class anim_thread : public mythread, public ev::handler {
public:
    // The clock value when the main loop started.
    usec start;
    world* initial_world;

    // Subscribes to "quit", "pause", "unpause" and "step", in this order.
    anim_thread(usec start, world* initial_world, bool start_paused);

    void handle(ev::event const* e) override;

    // The simulation thread's body (threaded modes): hands over a world, waits
    // out a pause, sleeps until the step is due, then makes the step. Late
    // steps run back to back; none is skipped. Returns once running is clear.
    void operator()();

    // The world step: a new world at time whose live animated entities are
    // the copies their predecessors in old return, with the subscriptions
    // moved to them. Changes no map of old.
    world* next_world(world* old, usec time);

    // The step's event input and delivery: in the recording modes the keyboard
    // source and the pad are polled and the step's list is recorded; in the
    // replay modes the list is read back and its events posted. Returns true
    // when the replayed data has ended; it has then delivered the quit.
    bool playback_io();
};
