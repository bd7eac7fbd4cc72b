/*
 * Tests create_first_free, which creates a new file named base or, when that name is taken, the
 * first free one of base-2, base-3 and so on. It returns a descriptor and puts the chosen name in
 * its out parameter. It returns -1 with errno set when the name cannot be made at all. Callers
 * racing for one base each get a distinct name.
 */
#include "loop/first_free_file.hpp"
#include "tests/support/scratch_dir.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class FirstFreeFile : public ScratchDir {
protected:
    // Creates the first free file for base, and writes into it what it was
    // made as.
    std::string create(std::string const& base) {
        std::string created;
        int const fd = create_first_free(base, created);
        EXPECT_GE(fd, 0) << base;
        if (fd >= 0) {
            // The name written inside shows, later, that no further create reopened or truncated
            // this file.
            EXPECT_EQ(write(fd, created.data(), created.size()), static_cast<ssize_t>(created.size()));
            close(fd);
        }
        return created;
    }
};

std::string contents(std::string const& file) {
    std::ifstream in(file);
    // Reads the whole file into a string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST_F(FirstFreeFile, ATakenNameIsLeftAloneAndTheNextFreeOneMade) {
    std::string const base = name("2026-12-16_08:38:25");
    EXPECT_EQ(create(base), base);
    EXPECT_EQ(create(base), base + "-2");
    EXPECT_EQ(create(base), base + "-3");
    // A gap is filled first; every file keeps what it holds.
    fs::remove(base + "-2");
    EXPECT_EQ(create(base), base + "-2");
    for (std::string const& file : {base, base + "-2", base + "-3"})
        EXPECT_EQ(contents(file), file);
    // A directory or a link whose target is missing takes its name as well.
    fs::create_directory(name("dir"));
    EXPECT_EQ(create(name("dir")), name("dir-2"));
    // A dangling link counts as taken; the check below shows the create did not follow it and make
    // its target.
    fs::create_symlink(name("nowhere"), name("link"));
    EXPECT_EQ(create(name("link")), name("link-2"));
    EXPECT_FALSE(fs::exists(name("nowhere")));
}

TEST_F(FirstFreeFile, ANameThatCannotBeMadeFailsAtOnce) {
    std::string created;
    // A missing directory fails with -1 and ENOENT instead of trying further suffixes.
    EXPECT_EQ(create_first_free(name("no-such-dir/run"), created), -1);
    EXPECT_EQ(errno, ENOENT);
}

TEST_F(FirstFreeFile, RunsRacingForOneNameEachMakeAFileOfTheirOwn) {
    int const runs = 8;
    for (int round = 0; round < 50; ++round) {
        std::string const base = name("race" + std::to_string(round));
        std::vector<std::string> created(runs);
        std::atomic<int> ready{0};
        std::vector<std::thread> threads;
        for (int i = 0; i < runs; ++i) {
            threads.emplace_back([&, i] {
                // Each thread spins until all runs have started, so the calls overlap as closely
                // as possible.
                ++ready;
                while (ready < runs)
                    std::this_thread::yield();
                int const fd = create_first_free(base, created[i]);
                if (fd >= 0)
                    close(fd);
                else
                    created[i] = "failed";
            });
        }
        for (std::thread& t : threads)
            t.join();
        std::set<std::string> expected{base};
        for (int n = 2; n <= runs; ++n)
            expected.insert(base + "-" + std::to_string(n));
        // Eight results equal to eight distinct expected names means every thread succeeded and no
        // two got the same file.
        EXPECT_EQ(std::set<std::string>(created.begin(), created.end()), expected) << "round " << round;
    }
}
