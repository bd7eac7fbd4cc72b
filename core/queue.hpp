#pragma once
#include <boost/thread/condition_variable.hpp>
#include <boost/thread/mutex.hpp>

#include <deque>
#include <queue>

// A first-in first-out queue of unbounded length between threads. Push never
// waits for a consumer; pop waits for an element. It never owns what its
// elements point to.
template <class T> class Queue {
public:
    std::queue<T, std::deque<T>> items;
    mutable boost::mutex mutex;
    boost::condition_variable cond;

    Queue() = default;
    Queue(Queue const&) = delete;
    Queue& operator=(Queue const&) = delete;
    ~Queue() = default;

    virtual void push(T const& x) {
        {
            boost::lock_guard<boost::mutex> lock(mutex);
            items.push(x);
        }
        cond.notify_one();
    }

    virtual bool empty() const {
        boost::lock_guard<boost::mutex> lock(mutex);
        return items.empty();
    }

    // An interruption point: an interrupted wait throws
    // boost::thread_interrupted with the queue unchanged.
    virtual T pop() {
        boost::unique_lock<boost::mutex> lock(mutex);
        while (items.empty())
            cond.wait(lock);
        T front = items.front();
        items.pop();
        return front;
    }
};
