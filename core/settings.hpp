/*
 * Process-wide start-up settings: window size, display flags, session id, playback mode, and
 * pointers to the recording archives and option dictionary, which stay null until set.
 */
#pragma once
#include <string>

class recording_oarchive;
class recording_iarchive;
namespace pyf {
class pydict;
}

enum playback_mode : int {
    record = 0,
    render = 1,
    replay = 2,
    replayeveryframe = 3,
    single_thread = 4,
};

// Set during start-up, read freely afterwards.
struct settings {
    int width = 0;
    int height = 0;
    bool draw_bounding_volumes = false;
    std::string session_id;
    // Holds a playback_mode value as a plain int, record (0) unless set.
    int playbackmode = record;
    recording_oarchive* oarchive = nullptr;
    recording_iarchive* iarchive = nullptr;
    bool invert_yaxis = false;
    pyf::pydict* options = nullptr;
};

extern settings the_settings;
