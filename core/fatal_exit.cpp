#include "core/fatal_exit.hpp"

#include "core/stop_signals.hpp"

#include <cstdio>
#include <iostream>
#include <unistd.h>

void fatal_exit(int status) {
    std::cout.flush();
    std::fflush(stdout);
    _exit(status);
}

void fatal_report(std::ostream& stream, std::string const& text) {
    // Also covers fatal_exit's flush, which a full output may hold up too.
    stop_signals::run_ending();
    stream << text;
    fatal_exit(-1);
}
