/*
 * Tests anim_thread::playback_io, the per-step exchange between the loop and a recording. In
 * record modes it writes each step's pad events to the_settings.oarchive, and in replay modes it
 * reads a step from the_settings.iarchive and delivers that step's events through
 * the_game.mediator. The fixture backs both archives with one in-memory counting_file and writes
 * or reads the game record before publishing the archive pointer, while a listener notes each
 * delivered event as text. Because the timer, keyboard, pad, archives and fps are globals, SetUp
 * and TearDown put them back between tests.
 */
#include "recording_fixtures.hpp"

#include "core/event.hpp"
#include "core/game_record.hpp"
#include "core/globals.hpp"
#include "core/handler.hpp"
#include "core/settings.hpp"
#include "core/timer.hpp"
#include "loop/anim_thread.hpp"
#include "loop/kbd.hpp"
#include "loop/recording_io.hpp"
#include "loop/xbox360pad.hpp"

#include <gtest/gtest.h>

#include <boost/any.hpp>

#include <memory>
#include <sstream>

#include <unistd.h>

using namespace fixtures;

namespace {

// Notes every delivered event as its kind and payload.
struct listener : ev::handler {
    // Holds the events in delivery order, each printed the way operator<< prints it, such as "hit
    // 9".
    std::vector<std::string> seen;
    listener() : ev::handler({ev::move, ev::hit, ev::shoot, ev::quit, ev::screenshot}) {}
    void handle(ev::event const* e) override {
        std::ostringstream os;
        os << *e;
        seen.push_back(os.str());
    }
};

// A file in memory that counts the hand-overs to the kernel a file would see.
struct counting_file : std::stringbuf {
    // Counts calls to sync; std::stringbuf's own sync does nothing, and returning 0 reports
    // success.
    int syncs = 0;
    int sync() override {
        ++syncs;
        return 0;
    }
};

class PlaybackIo : public testing::Test {
protected:
    counting_file file;
    std::unique_ptr<recording_oarchive> out;
    std::unique_ptr<recording_iarchive> in;
    // A false last argument leaves the loop unpaused; the AnimThread test shows that true starts
    // it paused.
    anim_thread loop{0, nullptr, false};
    listener heard;

    void SetUp() override {
        // The timer and keyboard are created only once and then shared by later tests, while the
        // pad is cleared so no pad input is read unless a test installs one.
        if (!the_timer)
            the_timer = new timer;
        if (!the_kbd)
            the_kbd = new kbd;
        the_pad = nullptr;
    }
    // Pending events are dispatched so none leak into the next test, and the archive pointers are
    // cleared because they point into this fixture, which is about to be destroyed; fps is reset
    // because a replay sets it from the recording.
    void TearDown() override {
        the_game.mediator.dispatch_pending();
        the_settings.oarchive = nullptr;
        the_settings.iarchive = nullptr;
        the_pad = nullptr;
        the_game.fps = 50;
    }

    void start_recording(int mode) {
        the_settings.playbackmode = mode;
        out = std::make_unique<recording_oarchive>(file);
        write_game_record(*out, the_game);
        the_settings.oarchive = out.get();
    }

    // Resetting the buffer also rewinds it for the new archive; if the record fails to read,
    // ASSERT_TRUE returns only from this helper, and iarchive stays unset.
    void start_replay(int mode, std::string const& data) {
        the_settings.playbackmode = mode;
        file.str(data);
        in = std::make_unique<recording_iarchive>(file);
        ASSERT_TRUE(read_game_record(*in, the_game));
        the_settings.iarchive = in.get();
    }
};

} // namespace

TEST_F(PlaybackIo, RecordingWithoutAPadWritesOneEmptyListPerStep) {
    for (int mode : {record, single_thread}) {
        // Emptying the buffer on each pass makes the size check below cover only this mode's
        // output.
        file.str("");
        start_recording(mode);
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE(loop.playback_io());
        // The expected size is the archive and record preambles followed by the empty lists of the
        // steps; a false return means no quit.
        EXPECT_EQ(6u + 10 + 8 + 8, file.str().size());
    }
}

// Threaded recording syncs after every step, while single_thread recording syncs at most once per
// period.
TEST_F(PlaybackIo, EveryThreadedStepReachesTheFileAndPerFrameOncePerPeriod) {
    start_recording(record);
    for (int i = 1; i <= 3; ++i) {
        loop.playback_io();
        EXPECT_EQ(i, file.syncs);
    }

    start_recording(single_thread);
    // The first archive's end is one too.
    file.syncs = 0;
    // A period after any earlier hand-over, the next step's end is one.
    the_timer->sleep(the_game.period_us);
    usec const t0 = the_timer->elapsed();
    loop.playback_io();
    EXPECT_EQ(1, file.syncs);
    // Each further one comes a period after the one before, whatever the
    // speed of the steps.
    for (int i = 0; i < 1000; ++i)
        loop.playback_io();
    usec const took = the_timer->elapsed() - t0;
    // Only the first sync plus one per elapsed period is allowed; for example, if the steps take
    // 2.5 periods, at most 3 syncs.
    EXPECT_LE(file.syncs, 1 + took / the_game.period_us) << took << " us";
    int const before = file.syncs;
    // Waiting a full period guarantees that the next step syncs.
    the_timer->sleep(the_game.period_us);
    loop.playback_io();
    EXPECT_EQ(before + 1, file.syncs);
}

TEST_F(PlaybackIo, RecordingWithAPadWritesAndDeliversItsEvents) {
    int fds[2];
    ASSERT_EQ(0, pipe(fds));
    // The read end of an empty pipe, opened through /dev/fd, serves as the pad device.
    xbox360pad::pad p(("/dev/fd/" + std::to_string(fds[0])).c_str());
    the_pad = &p;
    start_recording(record);
    the_game.mediator.post(new ev::event(ev::hit, 9));
    EXPECT_FALSE(loop.playback_io());
    // The hit posted before the step comes first, followed by the pad's four moves at 0.
    EXPECT_EQ((std::vector<std::string>{"hit 9", "move movesideway 0", "move moveforward 0", "move pansideway 0",
                                        "move lookupward 0"}),
              heard.seen);
    // Four moves: 16 bytes each after the first, which carries the preambles.
    EXPECT_EQ(6u + 10 + 20 + 3 * 16, file.str().size());
    close(fds[0]);
    close(fds[1]);
}

TEST_F(PlaybackIo, ReplayPostsEachStepInOrderAfterPendingEvents) {
    for (int mode : {render, replay, replayeveryframe}) {
        heard.seen.clear();
        // Builds a recording at 25 fps with two steps; reading its record sets the_game.fps.
        start_replay(mode, recording(25, {{move_event(ev::moveforward, 0.5), hit_event(3), text_event(ev::shoot, "")},
                                          {text_event(ev::screenshot, "s")}}));
        EXPECT_EQ(25, the_game.fps);
        the_game.mediator.post(new ev::event(ev::hit, 1));
        EXPECT_FALSE(loop.playback_io());
        // The pending hit 1 is delivered first, then the first step's events in recorded order.
        EXPECT_EQ((std::vector<std::string>{"hit 1", "move moveforward 0.5", "hit 3", "shoot "}), heard.seen);
        EXPECT_FALSE(loop.playback_io());
        EXPECT_EQ("screenshot s", heard.seen.back());
    }
}

TEST_F(PlaybackIo, TheEndOfTheDataDeliversQuitAheadOfPendingEvents) {
    // A recording with no steps ends at the first step.
    start_replay(replay, recording(50, {}));
    the_game.mediator.post(new ev::event(ev::hit, 99));
    EXPECT_TRUE(loop.playback_io());
    EXPECT_EQ(std::vector<std::string>{"quit replay data ends"}, heard.seen);
    EXPECT_FALSE(loop.running);
    // The quit is delivered immediately, while the earlier hit stays pending until
    // dispatch_pending.
    EXPECT_EQ(1u, the_game.mediator.dispatch_pending());
    EXPECT_EQ("hit 99", heard.seen.back());
}

TEST_F(PlaybackIo, NoEventOfACutStepIsDelivered) {
    std::string const full = recording(50, {{hit_event(1)}, {hit_event(2), hit_event(3)}});
    // Dropping the last byte cuts the second step, so neither hit 2 nor hit 3 may be delivered.
    start_replay(replayeveryframe, full.substr(0, full.size() - 1));
    EXPECT_FALSE(loop.playback_io());
    EXPECT_TRUE(loop.playback_io());
    EXPECT_EQ((std::vector<std::string>{"hit 1", "quit replay data ends"}), heard.seen);
}

TEST(AnimThread, HandlesQuitPauseUnpauseAndStep) {
    // dispatch delivers each event at once, so every flag can be checked right after its event.
    anim_thread loop(0, nullptr, true);
    EXPECT_TRUE(loop.paused);
    the_game.mediator.dispatch(new ev::event(ev::unpause, std::string()));
    EXPECT_FALSE(loop.paused);
    the_game.mediator.dispatch(new ev::event(ev::pause, std::string()));
    EXPECT_TRUE(loop.paused);
    the_game.mediator.dispatch(new ev::event(ev::step, boost::any()));
    EXPECT_TRUE(loop.step);
    EXPECT_TRUE(loop.running);
    the_game.mediator.dispatch(new ev::event(ev::quit, std::string()));
    EXPECT_FALSE(loop.running);
}
