#include "loop/anim_thread.hpp"

#include "core/event.hpp"

anim_thread::anim_thread(long start, world* initial_world, bool start_paused)
    : mythread(start_paused), ev::handler({ev::quit, ev::pause, ev::unpause, ev::step}), start(start),
      initial_world(initial_world) {}

void anim_thread::handle(ev::event const* e) {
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
