#include "loop/standard_streams.hpp"
#include "tests/support/child_process.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool same_file(struct stat const& a, struct stat const& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// In a child, which may close its own descriptors: closes the given ones,
// opens the closed ones, and exits with a bit per descriptor that is not
// what it should be (bit 3: a file opened next took a standard number).
int closed_then_opened(std::vector<int> const& closed) {
    return run_in_child([&] {
               struct stat before[3], null;
               for (int fd = 0; fd < 3; ++fd)
                   fstat(fd, &before[fd]);
               stat("/dev/null", &null);
               for (int fd : closed)
                   close(fd);
               open_closed_standard_streams();
               int wrong = 0;
               for (int fd = 0; fd < 3; ++fd) {
                   bool const was_closed = std::count(closed.begin(), closed.end(), fd) > 0;
                   struct stat now;
                   bool const right = fstat(fd, &now) == 0 && same_file(now, was_closed ? null : before[fd]) &&
                                      (!was_closed || (fcntl(fd, F_GETFL) & O_ACCMODE) == (fd ? O_WRONLY : O_RDONLY));
                   if (!right)
                       wrong |= 1 << fd;
               }
               if (open("/dev/null", O_RDONLY) < 3)
                   wrong |= 1 << 3;
               _exit(wrong);
           })
        .status;
}

} // namespace

TEST(StandardStreams, EachClosedOneIsOpenedOnDevNullAndTheOpenOnesAreKept) {
    for (std::vector<int> const& closed : std::vector<std::vector<int>>{{}, {0}, {1}, {2}, {1, 2}, {0, 1, 2}}) {
        std::string what;
        for (int fd : closed)
            what += std::to_string(fd) + " ";
        EXPECT_EQ(0, closed_then_opened(closed)) << "closed: " << what;
    }
}
