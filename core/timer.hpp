#pragma once
#include "core/usec.hpp"

#include <boost/date_time/posix_time/posix_time_types.hpp>

// The system's clock: microseconds on the UTC wall clock since construction.
// It follows the system clock and is not monotonic.
class timer {
public:
    boost::posix_time::ptime start;

    timer();
    usec elapsed() const;
    // Blocks until the clock passes now + us; returns at once for us <= 0.
    void sleep(usec us) const;
};
