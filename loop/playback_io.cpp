#include "loop/anim_thread.hpp"

#include "core/event.hpp"
#include "core/game_record.hpp"
#include "core/globals.hpp"
#include "core/settings.hpp"
#include "core/timer.hpp"
#include "loop/kbd.hpp"
#include "loop/playback_modes.hpp"
#include "loop/recording_io.hpp"
#include "loop/xbox360pad.hpp"

#include <list>
#include <string>

namespace {

// Whether this step's end hands the recording to the kernel: every step's in
// the threaded mode, so that a run ended at once keeps every step it made.
// Stepping per frame, steps come far faster, and a write each would cost a
// good part of a step: there once a period has passed since the last one.
bool hand_over_now(int mode) {
    static usec last_us = 0;
    if (threaded_mode(mode))
        return true;
    usec const now = the_timer->elapsed();
    if (now - last_us < the_game.period_us)
        return false;
    last_us = now;
    return true;
}

void record_step(int mode) {
    std::list<ev::event> events;
    the_kbd->poll(events);
    if (the_pad)
        the_pad->poll(events);
    write_step_list(*the_settings.oarchive, events);
    if (hand_over_now(mode))
        flush_recording(*the_settings.oarchive);
}

// False at the end of the data, after the quit has been delivered.
bool replay_step() {
    std::list<ev::event> events;
    if (!read_step_list(*the_settings.iarchive, events)) {
        // Delivered at once, ahead of anything pending; the partial step is dropped.
        the_game.mediator.dispatch(new ev::event(ev::quit, std::string("replay data ends")));
        return false;
    }
    // The list is dropped next, so the payloads move to the posted copies.
    for (ev::event& e : events)
        the_game.mediator.post(new ev::event(std::move(e)));
    return true;
}

} // namespace

bool anim_thread::playback_io() {
    int const mode = the_settings.playbackmode;
    if (mode == record || mode == single_thread)
        record_step(mode);
    else if (!replay_step())
        return true;
    the_game.mediator.dispatch_pending();
    return false;
}
