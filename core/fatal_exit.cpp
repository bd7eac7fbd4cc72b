#include "core/fatal_exit.hpp"

#include <cstdio>
#include <iostream>
#include <unistd.h>

void fatal_exit(int status) {
    std::cout.flush();
    std::fflush(stdout);
    _exit(status);
}
