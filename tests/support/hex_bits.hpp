#pragma once
#include <cstdio>
#include <string>

namespace test_support {

// A double written exactly ("%a"): equal texts are equal bits, the sign of a
// zero included, and a failed comparison shows the two values in full.
inline std::string hex(double d) {
    char text[32];
    std::snprintf(text, sizeof text, "%a", d);
    return text;
}

// Passes d through memory the compiler cannot see into, so that a libm call
// on it runs at run time, as in the code under test, and is not folded with
// the compiler's own rounding.
inline double at_run_time(double d) {
    volatile double v = d;
    return v;
}

} // namespace test_support
