#pragma once
#include <cstdint>

// Every count of microseconds: the clock's readings, the loops' start and due
// times, pause totals, world times and the period. 64 bits on every target, so
// the 32-bit build computes what the 64-bit one does at any run time (a 32-bit
// long would wrap after 35 min 47 s).
using usec = std::int64_t;
