#include "tests/support/child_process.hpp"
#include "recording_fixtures.hpp"

#include "core/game_record.hpp"
#include "loop/recording_archive.hpp"
#include "loop/recording_io.hpp"

#include <gtest/gtest.h>

#include <boost/any.hpp>

#include <fstream>
#include <limits>

using namespace fixtures;

namespace {

std::string const game_record_50 = bytes({0, 0}) + le32(50);

// Reads every complete step; the last element of the result is the partial
// step at which the data ended.
std::vector<step> replay_all(std::streambuf& sb, int* fps = nullptr) {
    recording_iarchive ia(sb);
    _game game;
    EXPECT_TRUE(read_game_record(ia, game));
    if (fps)
        *fps = game.fps;
    std::vector<step> steps;
    for (;;) {
        steps.emplace_back();
        if (!read_step_list(ia, steps.back()))
            return steps;
    }
}

std::vector<step> replay_all(std::string const& data, int* fps = nullptr) {
    std::stringbuf sb(data);
    return replay_all(sb, fps);
}

void expect_same_events(step const& expected, step const& actual) {
    ASSERT_EQ(expected.size(), actual.size());
    auto a = actual.begin();
    for (ev::event const& e : expected) {
        EXPECT_EQ(e.kind, a->kind);
        if (e.kind == ev::move) {
            EXPECT_EQ(boost::any_cast<ev::event_move>(e.payload).kind, boost::any_cast<ev::event_move>(a->payload).kind);
            EXPECT_EQ(boost::any_cast<ev::event_move>(e.payload).value, boost::any_cast<ev::event_move>(a->payload).value);
        } else if (e.kind == ev::hit) {
            EXPECT_EQ(boost::any_cast<int>(e.payload), boost::any_cast<int>(a->payload));
        } else {
            EXPECT_EQ(boost::any_cast<std::string>(e.payload), boost::any_cast<std::string>(a->payload));
        }
        ++a;
    }
}

} // namespace

TEST(RecordingFormat, FirstMoveStepIsTheDocumentedThirtySixBytes) {
    std::string const expected = game_record_50 + bytes({0, 0}) + le32(1) + le32(0) + bytes({0, 0}) + le32(ev::move) +
                                 bytes({0, 0}) + le32(0) + bytes({0, 0, 0, 0, 0, 0, 0xe0, 0x3f});
    ASSERT_EQ(36u, expected.size());
    std::string const data = recording(50, {{move_event(ev::movesideway, 0.5)}});
    EXPECT_EQ(expected, data);
    keep_as_seed("one_move", data);
}

TEST(RecordingFormat, StepSizesFollowThePreambleRule) {
    // No pad: 6 bytes of game record, 10 for the first empty step, 8 per further step.
    std::string const empty = recording(50, {{}, {}, {}});
    EXPECT_EQ(game_record_50 + bytes({0, 0}) + std::string(24, '\0'), empty);
    keep_as_seed("empty_steps", empty);

    std::string const one = recording(50, {{move_event(0, 0.5)}});
    std::string const two = recording(50, {{move_event(0, 0.5)}, {move_event(3, -1.0)}});
    EXPECT_EQ(24u, two.size() - one.size());
    EXPECT_EQ(le32(1) + le32(0) + le32(ev::move) + le32(3) + le64(0xbff0000000000000ull), two.substr(one.size()));

    // A shoot with its empty text: the kind and a length 0 of the size type,
    // 12 bytes in the 64-bit build, 8 in the 32-bit one.
    std::string const shoot = recording(50, {{move_event(0, 0.5)}, {text_event(ev::shoot, "")}});
    EXPECT_EQ(le32(1) + le32(0) + le32(ev::shoot) + le_size(0), shoot.substr(one.size()));
    EXPECT_EQ(8 + (sizeof(std::size_t) == 8 ? 12u : 8u), shoot.size() - one.size());

    std::string const hit = recording(50, {{move_event(0, 0.5)}, {hit_event(-7)}});
    EXPECT_EQ(le32(1) + le32(0) + le32(ev::hit) + le32(std::uint32_t(-7)), hit.substr(one.size()));
}

TEST(RecordingFormat, EveryPayloadKindReplaysAsRecorded) {
    std::vector<step> const steps = {
        {move_event(ev::movesideway, 0.25), move_event(ev::lookupward, -1.0), text_event(ev::shoot, "")},
        {},
        {hit_event(3), text_event(ev::cam_select, "1"), text_event(ev::quit, "bye"), text_event(ev::pause, ""),
         text_event(ev::unpause, "u"), text_event(ev::screenshot, std::string(5000, 'x'))},
    };
    int fps = 0;
    std::string const data = recording(60, steps);
    std::vector<step> const back = replay_all(data, &fps);
    EXPECT_EQ(60, fps);
    ASSERT_EQ(steps.size() + 1, back.size());
    for (std::size_t i = 0; i < steps.size(); ++i)
        expect_same_events(steps[i], back[i]);
    EXPECT_TRUE(back.back().empty());
    keep_as_seed("every_payload", data);
}

TEST(RecordingFormat, ACutStepEndsTheReplayAfterTheLastCompleteOne) {
    std::string const full = recording(50, {{move_event(0, 0.5)}, {move_event(1, 0.5), text_event(ev::shoot, "")}});
    std::size_t const first_step_end = 36;
    for (std::size_t cut = first_step_end; cut < full.size(); ++cut) {
        std::vector<step> const back = replay_all(full.substr(0, cut));
        ASSERT_EQ(2u, back.size()) << "cut at " << cut;
        EXPECT_EQ(1u, back[0].size());
        EXPECT_TRUE(back[1].empty());
    }
    keep_as_seed("two_steps", full);
}

TEST(RecordingFormat, AGameRecordNeedsItsSixBytes) {
    for (std::size_t size : {0, 1, 2, 5}) {
        std::stringbuf sb(game_record_50.substr(0, size));
        recording_iarchive ia(sb);
        _game game;
        EXPECT_FALSE(read_game_record(ia, game)) << size << " bytes";
    }
    std::vector<step> const back = replay_all(game_record_50);
    EXPECT_EQ(1u, back.size());
}

// A length past the data is the end of the data, not an allocation of it.
TEST(RecordingFormat, AStringLongerThanTheDataIsAShortRead) {
    std::string const head = game_record_50 + bytes({0, 0}) + le32(1) + le32(0) + bytes({0, 0}) + le32(ev::shoot);
    std::string const tail = "abc";
    for (std::size_t length : {std::size_t(1) << (8 * sizeof(std::size_t) - 1), std::numeric_limits<std::size_t>::max(),
                               tail.size() + 1, std::size_t(100000)}) {
        std::string const data = head + le_size(length) + tail;
        std::vector<step> const back = replay_all(data);
        ASSERT_EQ(1u, back.size()) << length;
        if (length == tail.size() + 1)
            keep_as_seed("string_past_end", data);
    }
}

// A recording with a string, made by the build of the other width, reads as
// its lengths make of it and does not replay.
TEST(RecordingFormat, StringLengthsOfTheOtherWidthDoNotReplay) {
    auto const shoot_recording = [](std::string const& empty_length) {
        return game_record_50 + bytes({0, 0}) + le32(2) + le32(0) + bytes({0, 0}) + le32(ev::move) + bytes({0, 0}) +
               le32(0) + le64(0x3fe0000000000000ull) + le32(ev::shoot) + empty_length + le32(1) + le32(0) +
               le32(ev::move) + le32(0) + le64(0x3fe0000000000000ull);
    };
    std::vector<step> const steps = {{move_event(0, 0.5), text_event(ev::shoot, "")}, {move_event(0, 0.5)}};
    bool const wide = sizeof(std::size_t) == 8;
    std::string const own = shoot_recording(wide ? le64(0) : le32(0));
    std::string const other = shoot_recording(wide ? le32(0) : le64(0));
    EXPECT_EQ(own, recording(50, steps));

    std::vector<step> const back = replay_all(other);
    if (wide) {
        // The 4-byte length 0 and the next step's count 1 make one length of
        // 2^32, past the end: the replay ends in the first step.
        EXPECT_EQ(1u, back.size());
        EXPECT_TRUE(back[0].empty());
    } else {
        // The first step reads whole, its length the low half of an 8-byte 0.
        // Then the high half is a count 0 and the next step's count 1 its item
        // version; its item version and kind (0, 1) and its move kind and the
        // amount's low half (0, 0) make two more empty steps; the amount's high
        // half is a count whose item version lies past the end.
        ASSERT_EQ(5u, back.size());
        expect_same_events(steps[0], back[0]);
        for (std::size_t i = 1; i < back.size(); ++i)
            EXPECT_TRUE(back[i].empty()) << i;
    }
}

// A huge stored count reads events one by one until the data runs out.
TEST(RecordingFormat, AHugeEventCountIsAShortRead) {
    std::string const data = game_record_50 + bytes({0, 0}) + le32(0xffffffffu) + le32(0) + bytes({0, 0}) +
                             le32(ev::hit) + le32(1);
    std::vector<step> const back = replay_all(data);
    ASSERT_EQ(1u, back.size());
    EXPECT_TRUE(back[0].empty());
}

TEST(RecordingFormat, SavingAKindWithoutPayloadRuleReportsItAndGoesOn) {
    struct {
        int kind;
        char const* message;
    } const cases[] = {
        {ev::step, "\"step\" not found during save\n"},
        {ev::all, "\"all\" not found during save\n"},
        {ev::anim_info, "\"anim_info\" not found during save\n"},
        {20, "\"20\" not found during save\n"},
    };
    for (auto const& c : cases) {
        testing::internal::CaptureStdout();
        std::string const data = recording(50, {{move_event(0, 0.5)}, {ev::event(c.kind, boost::any())}, {}});
        EXPECT_EQ(c.message, testing::internal::GetCapturedStdout());
        // Only the kind is stored, and the next step follows it.
        EXPECT_EQ(le32(1) + le32(0) + le32(std::uint32_t(c.kind)) + le32(0) + le32(0), data.substr(36));
    }
}

TEST(RecordingFormat, LoadingAKindWithoutPayloadRuleEndsTheProcess) {
    struct {
        int kind;
        char const* message;
    } const cases[] = {
        {ev::step, "\"step\" not found during load, bailing out\n"},
        {ev::state, "\"state\" not found during load, bailing out\n"},
        {20, "\"20\" not found during load, bailing out\n"},
        {-1, "\"-1\" not found during load, bailing out\n"},
    };
    for (auto const& c : cases) {
        std::string const data =
            game_record_50 + bytes({0, 0}) + le32(1) + le32(0) + bytes({0, 0}) + le32(std::uint32_t(c.kind));
        if (c.kind == ev::step)
            keep_as_seed("kind_step", data);
        child_result const r = run_in_child([&] { replay_all(data); });
        EXPECT_EQ(255, r.status) << c.kind;
        EXPECT_EQ(c.message, r.out);
    }
}

TEST(RecordingFormat, AWriteTheStreamRefusesEndsTheProcess) {
    for (bool const flushed : {false, true}) {
        child_result const r = run_in_child([&] {
            std::ofstream full("/dev/full", std::ios::binary);
            recording_oarchive oa(*full.rdbuf());
            write_game_record(oa, the_game);
            if (flushed)
                flush_recording(oa);
            // Buffered: the failure shows at the step that fills the buffer.
            for (int i = 0; i < 100000; ++i)
                write_step_list(oa, {move_event(0, 0.5)});
            std::cout << "all written\n";
        });
        EXPECT_EQ(255, r.status) << flushed;
        EXPECT_EQ("recording write failed\n", r.out) << flushed;
    }
}

namespace {

// Serves its bytes, then fails as the file buffer does on an I/O error.
class fails_after : public std::streambuf {
public:
    explicit fails_after(std::string data) : data(std::move(data)) {
        setg(this->data.data(), this->data.data(), this->data.data() + this->data.size());
    }

protected:
    int_type underflow() override { throw std::ios_base::failure("read error"); }

private:
    std::string data;
};

bool game_record_reads(std::streambuf& sb) {
    recording_iarchive ia(sb);
    _game game;
    return read_game_record(ia, game);
}

} // namespace

TEST(RecordingFormat, AReadThatFailsIsAShortRead) {
    std::string const full = recording(50, {{move_event(0, 0.5)}, {move_event(1, 0.5), text_event(ev::shoot, "")}});
    for (std::size_t cut = 36; cut < full.size(); ++cut) {
        fails_after sb(full.substr(0, cut));
        std::vector<step> const back = replay_all(sb);
        ASSERT_EQ(2u, back.size()) << "fails at " << cut;
        EXPECT_EQ(1u, back[0].size());
        EXPECT_TRUE(back[1].empty());
    }
    for (std::size_t cut : {0, 5}) {
        fails_after sb(game_record_50.substr(0, cut));
        EXPECT_FALSE(game_record_reads(sb)) << "fails at " << cut;
    }
    // A directory opens as a file; its first read fails.
    std::ifstream directory(testing::TempDir(), std::ios::binary);
    ASSERT_TRUE(directory.good());
    EXPECT_FALSE(game_record_reads(*directory.rdbuf()));
}
