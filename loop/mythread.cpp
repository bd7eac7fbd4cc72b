/*
 * control sets the atomic flags on whatever thread delivers an event, and a loop calls pause_wait
 * before each iteration to hold while they say paused.
 */
#include "loop/mythread.hpp"

#include "core/event.hpp"
#include "core/game_record.hpp"
#include "core/gfx.hpp"
#include "core/globals.hpp"
#include "core/timer.hpp"
#include "loop/kbd.hpp"
#include "loop/turn_lock.hpp"

#include <list>
#include <mutex>

namespace {

// Ten milliseconds between checks of the flags.
usec const pause_poll_us = 10000;

// Events made during a pause are delivered but never recorded.
void deliver_during_pause() {
    // Takes the same loop exclusion that draw_frame and the per-frame step hold, so delivery never
    // overlaps them.
    std::lock_guard<turn_lock> exclusion(the_loop_exclusion);
    gfx::pump_events();
    std::list<ev::event> unrecorded;
    the_kbd->poll(unrecorded);
    the_game.mediator.dispatch_pending();
}

} // namespace

usec mythread::pause_wait(bool poll) {
    if (!paused)
        return 0;
    usec const t0 = the_timer->elapsed();
    // A quit while paused also ends the wait, so the loop then sees running false.
    while (paused && running) {
        if (poll)
            deliver_during_pause();
        if (step) {
            step = false;
            paused = true;
            break;
        }
        the_timer->sleep(pause_poll_us);
    }
    // The main loop adds this to its start time, so the paused span drops out of its clock.
    return the_timer->elapsed() - t0;
}

void mythread::control(ev::event const* e) {
    switch (e->kind) {
    case ev::quit:
        running = false;
        break;
    case ev::pause:
        paused = true;
        break;
    case ev::unpause:
        paused = false;
        break;
    case ev::step:
        step = true;
        break;
    }
}
