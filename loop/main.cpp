// The program: brings the system up, runs the main loop and takes it down.
#include "core/game_record.hpp"
#include "core/gfx.hpp"
#include "core/globals.hpp"
#include "core/settings.hpp"
#include "core/stop_signals.hpp"
#include "core/timer.hpp"
#include "core/world.hpp"
#include "loop/draw_thread.hpp"
#include "loop/exception_exit.hpp"
#include "loop/kbd.hpp"
#include "loop/options.hpp"
#include "loop/recording_file.hpp"
#include "loop/run_directory.hpp"
#include "loop/standard_streams.hpp"
#include "loop/start_objects.hpp"
#include "objects/hud.hpp"
#include "script/pyfunctions.hpp"

#include <iostream>
#include <string>

namespace {

// The program's first code, before the libraries' constructors: a stop signal
// from here on waits for the thread that takes them. Until main starts it,
// one would otherwise take the inherited action, or be thrown away where the
// parent ignores it.
void block_stop_signals(int, char**, char**) { stop_signals::block(); }
__attribute__((section(".preinit_array"), used)) void (*const first_code)(int, char**, char**) = block_stop_signals;

} // namespace

int main(int argc, char** argv) {
    // First: from here on a failure ends the run with 255, never by an abort.
    exit_on_uncaught_exceptions();
    // Before any file is opened, so that none takes a standard stream's place.
    open_closed_standard_streams();
    // Then, while this is the only thread: every later one inherits the mask.
    stop_signals::watch();
    std::cout << std::fixed;
    the_timer = new timer;
    require_run_directory();
    pyf::init(argc, argv);
    pyf::pydict options = read_options();
    the_settings.width = 960;
    the_settings.height = 544;
    the_settings.options = &options;
    gfx::init();

    world start(0);
    start_objects objects(start, options.get_bool("fourcams"));
    the_hud = new hud;
    the_kbd = new kbd;

    std::string const playback_file = options.get_fs_string("playbackfile");
    std::filebuf* recording = open_playback_file(playback_file, playback_file == default_playback_file());
    std::cout << "anim fps: " << the_game.fps << std::endl;

    draw_thread loop(options.get_bool("startpaused"));
    loop.run(start);
    // The orderly end, also of a loop that no quit ended (a window closed).
    stop_signals::run_ending();

    if (recording)
        close_recording(*recording);
    gfx::shutdown();
    return 0;
}
