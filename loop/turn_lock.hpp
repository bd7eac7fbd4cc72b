#pragma once
#include <boost/thread/condition_variable.hpp>
#include <boost/thread/mutex.hpp>

// A lock that is granted in the order it was asked for. The main loop never
// sleeps and would win a plain mutex again and again; taking turns lets the
// simulation thread in between any two frames.
class turn_lock {
public:
    turn_lock() = default;
    turn_lock(turn_lock const&) = delete;
    turn_lock& operator=(turn_lock const&) = delete;

    void lock();
    void unlock();

private:
    boost::mutex mutex_;
    boost::condition_variable turn_changed_;
    unsigned long next_ticket_ = 0;
    unsigned long serving_ = 0;
};

// Keeps the simulation side (event input, delivery and the world step) and
// the draw side (taking, reading and reclaiming worlds, delivery during a
// pause, setting up the pad) apart. Taken before any queue's own mutex.
extern turn_lock the_loop_exclusion;
