/*
 * Writes an in-memory recording, a game record at the given rate followed by each step's events,
 * through the recording archive, and can save such bytes as a seed file.
 */
#include "recording_fixtures.hpp"

#include "core/game_record.hpp"
#include "loop/recording_io.hpp"

#include <fstream>

namespace fixtures {

std::string recording(int fps, std::vector<step> const& steps) {
    std::stringbuf sb;
    {
        // The archive lives in its own block so that it is destroyed before the buffer's bytes are
        // taken.
        recording_oarchive oa(sb);
        _game game;
        game.fps = fps;
        write_game_record(oa, game);
        for (step const& s : steps)
            write_step_list(oa, s);
    }
    return sb.str();
}

void keep_as_seed(std::string const& name, std::string const& data) {
#ifdef LOOP_SEED_DIR
    std::ofstream(std::string(LOOP_SEED_DIR) + "/" + name, std::ios::binary) << data;
#else
    (void)name;
    (void)data;
#endif
}

} // namespace fixtures
