#pragma once
#include "core/settings.hpp"
#include "loop/recording_archive.hpp"
#include "script/pydict.hpp"
#include "script/pyfunctions.hpp"

#include <sstream>
#include <string>

// What a run of the loops reads from the settings when it records, as main
// sets it: the options "joystick" and "startpaused", the playback mode, and
// the archive, here over a recording in memory. Keep it for the whole run.
struct recording_settings {
    pyf::pydict options;
    std::stringbuf file;

    recording_settings(int mode, bool joystick, bool start_paused)
        : options(pyf::eval(std::string("{'joystick': ") + (joystick ? "True" : "False") +
                            ", 'startpaused': " + (start_paused ? "True" : "False") + "}")) {
        the_settings.options = &options;
        the_settings.playbackmode = mode;
        the_settings.oarchive = new recording_oarchive(file);
    }
};
