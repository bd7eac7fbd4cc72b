#include "loop/standard_streams.hpp"

#include "core/fatal_exit.hpp"

#include <cerrno>
#include <iostream>

#include <fcntl.h>
#include <unistd.h>

namespace {

bool closed(int fd) { return fcntl(fd, F_GETFD) == -1 && errno == EBADF; }

} // namespace

void open_closed_standard_streams() {
    // In this order, so that each open takes the lowest free number: fd
    // itself, as the ones below it are open by then.
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (closed(fd) && open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY) < 0)
            fatal_report(std::cout, "cannot open /dev/null for a closed standard stream\n");
    }
}
