/*
 * lock takes a ticket and waits for serving_ to reach it; unlock advances serving_ and wakes all
 * waiters.
 */
#include "loop/turn_lock.hpp"

turn_lock the_loop_exclusion;

void turn_lock::lock() {
    boost::unique_lock<boost::mutex> guard(mutex_);
    unsigned long const ticket = next_ticket_++;
    while (serving_ != ticket)
        turn_changed_.wait(guard);
}

void turn_lock::unlock() {
    {
        boost::lock_guard<boost::mutex> guard(mutex_);
        ++serving_;
    }
    turn_changed_.notify_all();
}
