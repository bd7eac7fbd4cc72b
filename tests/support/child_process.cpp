/*
 * The parent reads the pipe until the child's end closes, then waits for it; cout is flushed
 * before fork so buffered text is not written twice, and the child leaves by _exit, skipping exit
 * handlers and static destructors.
 */
#include "tests/support/child_process.hpp"

#include <cstdlib>
#include <iostream>

#include <sys/wait.h>
#include <unistd.h>

child_result run_in_child(std::function<void()> const& body) {
    std::cout.flush();
    int fds[2];
    if (pipe(fds) != 0)
        return {-1, "pipe failed"};
    pid_t const pid = fork();
    if (pid == 0) {
        close(fds[0]);
        dup2(fds[1], STDOUT_FILENO);
        body();
        std::cout.flush();
        _exit(0);
    }
    close(fds[1]);
    std::string out;
    char buf[256];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0)
        out.append(buf, n);
    close(fds[0]);
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    return {WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1, out};
}
