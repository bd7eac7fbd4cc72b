// Recordings and replays past 2 GiB on both targets. A 32-bit build that
// opens its files without large-file support has every write past 2^31 - 1
// bytes refused, and every open of a longer file. The files are sparse, so
// nothing of their size is written to the disk.
#include "tests/support/child_process.hpp"
#include "tests/support/scratch_dir.hpp"

#include "core/game_record.hpp"
#include "core/settings.hpp"
#include "loop/recording_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::streamoff const three_gib = std::streamoff(3) << 30;

class LargeFiles : public ScratchDir {};

} // namespace

TEST_F(LargeFiles, ARecordingTakesWritesPast2GiB) {
    // By the name given, and by the default name's first free file.
    for (bool const first_free : {false, true}) {
        std::string const recording = name("recording");
        child_result const r = run_in_child([&] {
            the_settings.playbackmode = record;
            std::filebuf* const file = open_playback_file(recording, first_free);
            // Through the buffer the archive writes to, 3 GiB into the file.
            bool const sought = file->pubseekoff(three_gib, std::ios::beg, std::ios::out) == three_gib;
            file->sputc('x');
            std::cout << "sought " << sought << ", written " << (file->pubsync() == 0) << "\n";
        });
        EXPECT_EQ(r.status, 0) << first_free << r.out;
        EXPECT_NE(r.out.find("sought 1, written 1\n"), std::string::npos) << first_free << r.out;
        struct stat st {};
        ASSERT_EQ(stat(recording.c_str(), &st), 0) << first_free;
        EXPECT_EQ(st.st_size, three_gib + 1) << first_free;
        fs::remove(recording);
    }
}

TEST_F(LargeFiles, AReplayOfAFileLongerThan2GiBOpensAndReadsItsGameRecord) {
    std::string const replay_file = name("replay");
    {
        std::ofstream out(replay_file, std::ios::binary);
        // The game record: its class preamble, then a rate of 37.
        out.write("\0\0\x25\0\0\0", 6);
    }
    ASSERT_EQ(truncate(replay_file.c_str(), three_gib), 0);
    child_result const r = run_in_child([&] {
        the_settings.playbackmode = replay;
        open_playback_file(replay_file, false);
        std::cout << "rate " << the_game.fps << "\n";
    });
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "rate 37\n");
}
