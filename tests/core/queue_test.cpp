/*
 * Exercises a blocking FIFO queue from single-threaded and multi-threaded use. It checks push and
 * pop order, that destroying the queue releases its own copies but leaves the objects they point
 * to alone, and that a pop on an empty queue blocks until a push. It also checks that a boost
 * interruption of a blocked pop throws and leaves the queue usable by other threads.
 */
#include "core/queue.hpp"

#include <gtest/gtest.h>
#include <boost/thread/thread.hpp>

#include <atomic>
#include <memory>

TEST(Queue, FifoAndEmpty) {
    Queue<int*> q;
    EXPECT_TRUE(q.empty());
    int a = 1, b = 2;
    q.push(&a);
    EXPECT_FALSE(q.empty());
    q.push(&b);
    EXPECT_EQ(q.pop(), &a);
    EXPECT_EQ(q.pop(), &b);
    EXPECT_TRUE(q.empty());
}

TEST(Queue, DestroyingLeavesPointedObjectsAlive) {
    auto value = std::make_shared<int>(5);
    {
        Queue<std::shared_ptr<int>> q;
        q.push(value);
    }
    // A count of 1 means the queue's copy of the shared_ptr went with the queue, leaving only the
    // local owner.
    EXPECT_EQ(value.use_count(), 1);
    int x = 3;
    {
        Queue<int*> q;
        q.push(&x);
    }
    EXPECT_EQ(x, 3);
}

TEST(Queue, PoppedValueOutlivesItsStorageBlock) {
    // Enough elements to span several deque blocks.
    Queue<long> q;
    for (long i = 0; i < 5000; ++i)
        q.push(i);
    for (long i = 0; i < 5000; ++i) {
        long v = q.pop();
        ASSERT_EQ(v, i);
    }
}

TEST(Queue, HandsValuesBetweenThreadsInOrder) {
    Queue<long> q;
    long const n = 20000;
    boost::thread producer([&] {
        for (long i = 0; i < n; ++i)
            q.push(i);
    });
    // The producer runs at the same time, so some pops find the queue empty and must block; the
    // values must still come out as 0 to n-1.
    for (long i = 0; i < n; ++i)
        ASSERT_EQ(q.pop(), i);
    producer.join();
    EXPECT_TRUE(q.empty());
}

TEST(Queue, PopWaitsForAPush) {
    Queue<int> q;
    std::atomic<bool> popped(false);
    int got = 0;
    boost::thread consumer([&] {
        got = q.pop();
        popped = true;
    });
    // Gives the consumer time to reach the wait; popped still false shows that pop blocked instead
    // of returning.
    boost::this_thread::sleep(boost::posix_time::milliseconds(20));
    EXPECT_FALSE(popped);
    q.push(42);
    consumer.join();
    EXPECT_EQ(got, 42);
    EXPECT_TRUE(q.empty());
}

TEST(Queue, InterruptedPopLeavesTheQueueUsable) {
    Queue<int> q;
    std::atomic<bool> interrupted(false);
    boost::thread waiter([&] {
        try {
            q.pop();
        } catch (boost::thread_interrupted const&) {
            interrupted = true;
        }
    });
    boost::this_thread::sleep(boost::posix_time::milliseconds(20));
    // The waiter is blocked inside pop's wait, which is an interruption point, so it throws
    // boost::thread_interrupted there.
    waiter.interrupt();
    waiter.join();
    EXPECT_TRUE(interrupted);
    // The mutex was released and nothing was taken.
    q.push(1);
    q.push(2);
    // A pop from another thread would hang if the interrupted waiter had kept the mutex.
    boost::thread other([&] {
        EXPECT_EQ(q.pop(), 1);
        EXPECT_EQ(q.pop(), 2);
    });
    other.join();
    EXPECT_TRUE(q.empty());
}

TEST(Queue, InterruptBeforeTheWaitAlsoThrows) {
    Queue<int> q;
    std::atomic<bool> interrupted(false);
    boost::thread waiter([&] {
        // Spins until the request is pending, so pop sees the interruption on entering its wait
        // rather than while already blocked.
        while (!boost::this_thread::interruption_requested()) {
        }
        try {
            q.pop();
        } catch (boost::thread_interrupted const&) {
            interrupted = true;
        }
    });
    waiter.interrupt();
    waiter.join();
    EXPECT_TRUE(interrupted);
}
