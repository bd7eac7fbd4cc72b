#pragma once
#include <cstdint>

// A small random source on the C library's rand_r, so a seed gives the same
// sequence in every run. No virtual destructor: it is held by value.
class random2 {
public:
    uint32_t seed;

    explicit random2(int seed) : seed(static_cast<uint32_t>(seed)) {}

    // The next number in [lo, hi]; hi is reached when rand_r gives RAND_MAX.
    virtual double operator()(double lo, double hi);
};
