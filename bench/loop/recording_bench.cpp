// Writing and reading one step list of the pad's usual four move events.
#include "core/event.hpp"
#include "core/game_record.hpp"
#include "loop/recording_archive.hpp"
#include "loop/recording_io.hpp"

#include <benchmark/benchmark.h>

#include <fstream>
#include <list>
#include <sstream>
#include <string>

namespace {

// One event per move kind from movesideway (0) through lookupward (3), so four events with values
// 0, 0.25, 0.5 and 0.75; the range relies on the enum's order.
std::list<ev::event> pad_step() {
    std::list<ev::event> step;
    for (int k = ev::movesideway; k <= ev::lookupward; ++k)
        step.emplace_back(ev::move, ev::event_move{k, 0.25 * k});
    return step;
}

// Serves the given head once, then the same step bytes without end, so a
// replay can read as many steps as the benchmark asks for.
class endless_steps : public std::streambuf {
public:
    endless_steps(std::string head, std::string step) : head_(std::move(head)), step_(std::move(step)) {
        // The get area starts over the head alone, so underflow is reached only once the head's
        // bytes are used up.
        setg(&head_[0], &head_[0], &head_[0] + head_.size());
    }

protected:
    // Each time the current area runs out, refills block_ with 256 copies of the step bytes and
    // returns the first one without consuming it, as underflow must.
    int_type underflow() override {
        block_.clear();
        for (int i = 0; i < 256; ++i)
            block_ += step_;
        setg(&block_[0], &block_[0], &block_[0] + block_.size());
        return traits_type::to_int_type(block_[0]);
    }

private:
    std::string head_;
    std::string step_;
    std::string block_;
};

void write_pad_step(benchmark::State& state) {
    // Writes go to /dev/null, and the game record goes first because a recording starts with it
    // before any step list.
    std::ofstream file("/dev/null", std::ios::binary);
    recording_oarchive oa(*file.rdbuf());
    write_game_record(oa, the_game);
    std::list<ev::event> const step = pad_step();
    for (auto _ : state)
        write_step_list(oa, step);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(write_pad_step);

void read_pad_step(benchmark::State& state) {
    std::stringbuf first;
    std::string head, repeated;
    {
        recording_oarchive oa(first);
        write_game_record(oa, the_game);
        write_step_list(oa, pad_step());
        // The head is the game record plus one step list; the bytes the buffer gains after it are
        // the second list alone.
        head = first.str();
        write_step_list(oa, pad_step());
        repeated = first.str().substr(head.size());
    }
    endless_steps sb(head, repeated);
    recording_iarchive ia(sb);
    _game game;
    read_game_record(ia, game);
    std::list<ev::event> events;
    // Reads the head's step list before the timed loop, so every timed read takes one repeated
    // copy.
    read_step_list(ia, events);
    for (auto _ : state) {
        events.clear();
        if (!read_step_list(ia, events))
            state.SkipWithError("data ended");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(read_pad_step);

} // namespace
