/*
 * Opens the playback file according to the playback mode. A replay opens the file for reading,
 * builds an input archive on its buffer and reads the game record into the_game. A recording
 * creates the file, wraps its descriptor in a stdio_filebuf, builds an output archive on it, then
 * writes and flushes the game record. Both archives are stored in the_settings.
 */
#include "loop/recording_file.hpp"

#include "core/fatal_exit.hpp"
#include "core/game_record.hpp"
#include "core/settings.hpp"
#include "loop/first_free_file.hpp"
#include "loop/recording_archive.hpp"
#include "loop/recording_io.hpp"

#include <ext/stdio_filebuf.h>

#include <iostream>

#include <fcntl.h>

namespace {

[[noreturn]] void no_such_file(std::string const& name) { fatal_report(std::cout, "no such file " + name); }

void open_replay(std::string const& name) {
    auto* file = new std::ifstream(name, std::ios::in | std::ios::binary);
    if (!file->good())
        no_such_file(name);
    the_settings.iarchive = new recording_iarchive(*file->rdbuf());
    if (!read_game_record(*the_settings.iarchive, the_game))
        fatal_report(std::cout, "cannot read the game record from " + name + "\n");
}

// The descriptor of the recording, and its name in created.
int create_recording(std::string const& name, bool first_free, std::string& created) {
    if (first_free)
        return create_first_free(name, created);
    created = name;
    // The mode 0666 is reduced by the process umask: with a umask of 0022 the file is created
    // 0644.
    return open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
}

std::filebuf* open_recording(std::string const& name, bool first_free) {
    std::string created;
    int const fd = create_recording(name, first_free, created);
    // A failed create ends the process here, and the report gives the requested name rather than
    // created.
    if (fd < 0)
        no_such_file(name);
    // Closes fd when closed; buffers as a file stream does.
    auto* file = new __gnu_cxx::stdio_filebuf<char>(fd, std::ios::out | std::ios::binary);
    the_settings.oarchive = new recording_oarchive(*file);
    std::cout << "recording to \"" << created << "\"\n";
    write_game_record(*the_settings.oarchive, the_game);
    // A run ended at once from now on leaves a file that replays.
    flush_recording(*the_settings.oarchive);
    return file;
}

} // namespace

std::filebuf* open_playback_file(std::string const& name, bool first_free) {
    int const mode = the_settings.playbackmode;
    // Both record and single_thread write a recording; every other mode replays.
    if (mode == record || mode == single_thread)
        return open_recording(name, first_free);
    open_replay(name);
    return nullptr;
}

void close_recording(std::filebuf& file) {
    if (!file.close())
        recording_write_failed();
}
