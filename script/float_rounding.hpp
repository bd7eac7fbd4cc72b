#pragma once

namespace pyf {

// Makes the calling thread's floating-point arithmetic outside SSE2 round
// like x86-64's. The platform's 32-bit interpreter computes its floats on the
// x87 unit, which by default rounds each result to a 64-bit significand and
// again to 53 bits when it stores it; now and then the two roundings end one
// unit off the double that x86-64 computes (1.0 / (2 - 2^-52), for one).
// With the unit set to round to 53 bits each operation rounds once, as SSE2
// does, for every result in the normal range. Does nothing on x86-64.
void round_floats_as_doubles();

} // namespace pyf
