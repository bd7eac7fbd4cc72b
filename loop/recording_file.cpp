#include "loop/recording_file.hpp"

#include "core/fatal_exit.hpp"
#include "core/game_record.hpp"
#include "core/settings.hpp"
#include "loop/recording_archive.hpp"
#include "loop/recording_io.hpp"

#include <iostream>

namespace {

[[noreturn]] void no_such_file(std::string const& name) {
    std::cout << "no such file " << name;
    fatal_exit(-1);
}

void open_replay(std::string const& name) {
    auto* file = new std::ifstream(name, std::ios::in | std::ios::binary);
    if (!file->good())
        no_such_file(name);
    the_settings.iarchive = new recording_iarchive(*file->rdbuf());
    if (!read_game_record(*the_settings.iarchive, the_game)) {
        std::cout << "cannot read the game record from " << name << std::endl;
        fatal_exit(-1);
    }
}

std::ofstream* open_recording(std::string const& name) {
    auto* file = new std::ofstream(name, std::ios::out | std::ios::binary | std::ios::trunc);
    if (!file->good())
        no_such_file(name);
    the_settings.oarchive = new recording_oarchive(*file->rdbuf());
    std::cout << "recording to \"" << name << "\"\n";
    write_game_record(*the_settings.oarchive, the_game);
    // A run ended at once from now on leaves a file that replays.
    flush_recording(*the_settings.oarchive);
    return file;
}

} // namespace

std::ofstream* open_playback_file(std::string const& name) {
    int const mode = the_settings.playbackmode;
    if (mode == record || mode == single_thread)
        return open_recording(name);
    open_replay(name);
    return nullptr;
}

void close_recording(std::ofstream& file) {
    file.close();
    if (file.fail())
        recording_write_failed();
}
