/*
 * Maps each rand_r draw linearly onto [lo, hi], advancing the stored seed.
 */
#include "objects/random2.hpp"

#include <cstdlib>

double random2::operator()(double lo, double hi) {
    int r = rand_r(&seed);
    return static_cast<double>(r) / 2147483647.0 * (hi - lo) + lo;
}
