#include "loop/draw_thread.hpp"

#include "core/event.hpp"
#include "core/game_record.hpp"
#include "core/gfx.hpp"
#include "core/globals.hpp"
#include "core/settings.hpp"
#include "core/stop_signals.hpp"
#include "core/timer.hpp"
#include "core/world.hpp"
#include "loop/anim_thread.hpp"
#include "loop/draw_side.hpp"
#include "loop/playback_modes.hpp"
#include "loop/recording_io.hpp"
#include "loop/turn_lock.hpp"
#include "loop/xbox360pad.hpp"
#include "script/pydict.hpp"

#include <boost/any.hpp>
#include <boost/format.hpp>
#include <boost/thread/thread.hpp>

#include <cstdlib>
#include <iostream>
#include <mutex>
#include <string>

namespace {

// The loops are also built without options, by the tests.
bool option(char const* key) { return the_settings.options && the_settings.options->get_bool(key); }

// The joystick device; GAME_PAD_DEVICE names another one, so that tests can
// feed the pad's records through a pipe.
char const* pad_device() {
    char const* device = std::getenv("GAME_PAD_DEVICE");
    return device && *device ? device : "/dev/input/js0";
}

// The pad's device, or -1 for a run without a pad.
int open_pad_device() {
    if (!option("joystick"))
        return -1;
    try {
        return xbox360pad::open_device(pad_device());
    } catch (...) {
        return -1;
    }
}

// Any failure to start the pad means a run without one. Before the
// simulation starts, so that its first step holds the pad's moves.
xbox360pad::pad* start_pad(int device, boost::thread& reader) {
    the_pad = nullptr;
    if (device < 0)
        return nullptr;
    try {
        auto* pad = new xbox360pad::pad(device);
        the_pad = pad;
        reader = boost::thread(boost::ref(*pad));
        return pad;
    } catch (...) {
        the_pad = nullptr;
        return nullptr;
    }
}

void save_screenshot(unsigned frame) {
    std::string const name = (boost::format("screenshots/%s-%08d.tga") % the_settings.session_id % frame).str();
    gfx::save_screenshot(name);
}

} // namespace

draw_thread::draw_thread(bool start_paused)
    : mythread(start_paused), ev::handler({ev::quit, ev::pause, ev::unpause, ev::step, ev::start_gui, ev::screenshot,
                                           ev::draw_bounding_volumes, ev::state}) {}

void draw_thread::handle(ev::event const* e) {
    switch (e->kind) {
    case ev::quit:
        // The end begins. Whatever holds it up from here on (this line, on an
        // output that nobody reads) finds every step made in the file.
        stop_signals::run_ending();
        if (the_settings.oarchive)
            flush_recording(*the_settings.oarchive);
        std::cout << "draw_thread quit: " << boost::any_cast<std::string>(e->payload) << std::endl;
        break;
    case ev::screenshot:
        screenshot = true;
        break;
    case ev::draw_bounding_volumes:
        the_settings.draw_bounding_volumes = !the_settings.draw_bounding_volumes;
        break;
    default: // start_gui and state do nothing in this build
        break;
    }
    control(e);
}

void draw_thread::run(world& w) {
    int const mode = the_settings.playbackmode;
    bool const threaded = threaded_mode(mode);
    // Opened before the clock starts: a device that is slow to open holds up
    // a run that has not begun, which makes no worlds that nobody takes.
    int const pad_device = open_pad_device();
    usec start = the_timer->elapsed();
    anim_thread sim(start, &w, option("startpaused"));
    boost::thread pad_reader;
    xbox360pad::pad* const pad = start_pad(pad_device, pad_reader);

    boost::thread simulation;
    if (threaded)
        simulation = boost::thread(boost::ref(sim));
    else
        the_game.worlds.push(&w);

    draw_frame(0, true);
    unsigned frame = 0;
    // The per-frame modes' first step input; it owns nothing.
    world* current = threaded ? nullptr : new world(w);

    while (running) {
        if (!gfx::window_open())
            break;
        start += pause_wait(true);
        usec const now = the_timer->elapsed();
        if (!threaded) {
            std::lock_guard<turn_lock> exclusion(the_loop_exclusion);
            // The frame in which the data runs out is neither drawn nor counted.
            if (sim.playback_io())
                break;
            current = sim.next_world(current, 0);
            the_game.worlds.push(current);
        }
        draw_frame(now - start, false);
        if (screenshot || mode == render) {
            save_screenshot(frame);
            screenshot = false;
        }
        ++frame;
    }

    if (threaded)
        simulation.join();
    if (pad) {
        // The loop also ends without a quit, when the window closes.
        pad->running = false;
        pad_reader.join();
    }
}
