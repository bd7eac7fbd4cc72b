/*
 * Measures microseconds on the UTC wall clock since construction and sleeps until a deadline read
 * from the same clock.
 */
#include "core/timer.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/thread/thread.hpp>

namespace {
boost::posix_time::ptime now() { return boost::posix_time::microsec_clock::universal_time(); }
} // namespace

timer::timer() : start(now()) {}

usec timer::elapsed() const { return (now() - start).total_microseconds(); }

void timer::sleep(usec us) const {
    boost::this_thread::sleep(now() + boost::posix_time::microseconds(us));
}
