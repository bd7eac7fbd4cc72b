/*
 * Tests a per-thread store of spare blocks of one size, filled by give and emptied by take, and an
 * allocator that draws single objects from it. Blocks come back last-in-first-out, and give
 * refuses blocks once the store holds its limit. Each thread has its own store, which frees its
 * blocks when the thread ends. A give after that store is gone is refused.
 */
#include "core/recycling_allocator.hpp"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// Sizes no other code here uses, so each case starts with an empty store.
struct record_of_40 {
    char bytes[40];
};
using blocks_of_56 = spare_blocks<56>;
using blocks_of_64 = spare_blocks<64>;
using blocks_of_72 = spare_blocks<72>;

} // namespace

TEST(RecyclingAllocator, HandsOutTheBlocksGivenBackBeforeAskingTheHeap) {
    recycling_allocator<record_of_40> alloc;
    record_of_40* const a = alloc.allocate(1);
    record_of_40* const b = alloc.allocate(1);
    alloc.deallocate(a, 1);
    alloc.deallocate(b, 1);
    record_of_40* const first = alloc.allocate(1);
    record_of_40* const second = alloc.allocate(1);
    // Last in, first out: b went back last, so it is handed out first.
    EXPECT_EQ(first, b);
    EXPECT_EQ(second, a);
    // The store is now empty, so this block comes from the heap.
    record_of_40* const third = alloc.allocate(1);
    EXPECT_NE(third, a);
    EXPECT_NE(third, b);
    for (record_of_40* p : {first, second, third})
        alloc.deallocate(p, 1);
    // A kept block holds one record: arrays come from the heap.
    record_of_40* const many = alloc.allocate(3);
    for (record_of_40* p : {first, second, third})
        EXPECT_NE(many, p);
    alloc.deallocate(many, 3);
}

TEST(RecyclingAllocator, KeepsNoMoreThanItsBound) {
    std::vector<void*> taken;
    // One more block than the limit: the first limit are kept and the last is refused.
    for (std::size_t i = 0; i <= blocks_of_56::limit; ++i)
        taken.push_back(::operator new(56));
    for (std::size_t i = 0; i < blocks_of_56::limit; ++i)
        EXPECT_TRUE(blocks_of_56::give(taken[i]));
    // A refused block stays the caller's to free.
    EXPECT_FALSE(blocks_of_56::give(taken.back())) << "the caller frees this one";
    ::operator delete(taken.back());
    // Drains the store, since take returns null once it is empty.
    while (void* p = blocks_of_56::take())
        ::operator delete(p);
}

TEST(RecyclingAllocator, EachThreadKeepsItsOwnBlocks) {
    void* const p = ::operator new(64);
    void* taken_there = nullptr;
    std::thread other([&] {
        blocks_of_64::give(p);
        taken_there = blocks_of_64::take();
        blocks_of_64::give(p);
    });
    other.join();
    EXPECT_EQ(taken_there, p);
    // The main thread's store for this size is separate and was never given p.
    EXPECT_EQ(blocks_of_64::take(), nullptr) << "the other thread's store freed it when the thread ended";
}

namespace {

// Built before the thread's store, so destroyed after it.
struct outliving_the_store {
    bool* kept = nullptr;
    ~outliving_the_store() {
        void* const block = ::operator new(72);
        *kept = blocks_of_72::give(block);
        if (!*kept)
            ::operator delete(block);
    }
};

} // namespace

TEST(RecyclingAllocator, ABlockGivenBackAfterTheThreadsStoreIsGoneGoesToTheHeap) {
    bool kept = true;
    std::thread last_destructions([&] {
        // Built here, on first use, before take creates the store, so it is destroyed after the
        // store.
        thread_local outliving_the_store late;
        late.kept = &kept;
        // Makes the thread's store exist after late, so the store is torn down first.
        blocks_of_72::take();
    });
    last_destructions.join();
    EXPECT_FALSE(kept);
}
