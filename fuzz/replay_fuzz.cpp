// Feeds arbitrary bytes to the replay reader: the game record, then step lists
// until the data ends. Reading must end cleanly: at the end of the data, at a
// kind without a payload rule (the replay's fatal exit), or with the archive's
// own report for what lies outside the format.
#include "core/event.hpp"
#include "core/fatal_exit.hpp"
#include "core/game_record.hpp"
#include "loop/recording_archive.hpp"
#include "loop/recording_io.hpp"

#include <boost/archive/archive_exception.hpp>

#include <cstddef>
#include <cstdint>
#include <list>
#include <ostream>
#include <sstream>
#include <string>

namespace {
struct process_exit {
    int status;
};
} // namespace

// Stand in for the real ones so that one input's exit does not end the run.
void fatal_exit(int status) { throw process_exit{status}; }

void fatal_report(std::ostream& stream, std::string const& text) {
    stream << text;
    fatal_exit(-1);
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    std::stringbuf sb(std::string(reinterpret_cast<char const*>(data), size));
    try {
        recording_iarchive ia(sb);
        _game game;
        if (!read_game_record(ia, game))
            return 0;
        std::list<ev::event> events;
        while (read_step_list(ia, events))
            events.clear();
    } catch (process_exit const&) {
    } catch (boost::archive::archive_exception const&) {
    }
    return 0;
}
