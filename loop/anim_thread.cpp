/*
 * Routes quit, pause, unpause and step events to mythread's control, and pushes each world to
 * the_game.worlds before building the next one from it.
 */
#include "loop/anim_thread.hpp"

#include "core/event.hpp"
#include "core/game_record.hpp"
#include "core/globals.hpp"
#include "core/timer.hpp"
#include "core/world.hpp"
#include "loop/turn_lock.hpp"

#include <mutex>

anim_thread::anim_thread(usec start, world* initial_world, bool start_paused)
    : mythread(start_paused), ev::handler({ev::quit, ev::pause, ev::unpause, ev::step}), start(start),
      initial_world(initial_world) {}

void anim_thread::handle(ev::event const* e) { control(e); }

void anim_thread::operator()() {
    usec t0 = start;
    // A copy, so the first world the draw side reclaims is never main's.
    world* w = new world(*initial_world);
    unsigned b = 0;
    while (running) {
        the_game.worlds.push(w);
        ++b;
        the_game.step = b;
        t0 += pause_wait(false);
        // t0 grows by what pause_wait returns. With t0 1000, b 3 and period 20000, the step is due
        // at clock 61000; a due value of zero or less skips the sleep.
        usec const due = t0 + static_cast<usec>(b) * the_game.period_us - the_timer->elapsed();
        if (due > 0)
            the_timer->sleep(due);
        std::lock_guard<turn_lock> exclusion(the_loop_exclusion);
        playback_io();
        w = next_world(w, static_cast<usec>(b) * the_game.period_us);
    }
}
