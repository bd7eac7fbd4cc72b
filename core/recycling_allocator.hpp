#pragma once
#include <cstddef>
#include <memory>
#include <new>

// Blocks of one size that came back on this thread, kept for the next
// requests of that size up to a bound, so a crowded moment leaves no lasting
// hoard. Per thread: the simulation thread builds worlds while the main
// thread destroys them, and neither takes a lock here.
template <std::size_t Size> class spare_blocks {
public:
    static std::size_t const limit = 1024;

    static void* take() {
        store* const s = get();
        if (!s || !s->head)
            return nullptr;
        block* const b = s->head;
        s->head = b->next;
        --s->count;
        return b;
    }

    // False when the block is not kept: the caller frees it.
    static bool give(void* p) {
        store* const s = get();
        if (!s || s->count == limit)
            return false;
        block* const b = static_cast<block*>(p);
        b->next = s->head;
        s->head = b;
        ++s->count;
        return true;
    }

private:
    struct block {
        block* next;
    };

    struct store {
        block* head = nullptr;
        std::size_t count = 0;
        ~store() {
            closed = true;
            while (head) {
                block* const b = head;
                head = b->next;
                ::operator delete(b);
            }
        }
    };

    // Outlives the store, so a block given back during the thread's last
    // destructions (an object of static storage) goes to the heap.
    static thread_local bool closed;

    static store* get() {
        if (closed)
            return nullptr;
        thread_local store s;
        return &s;
    }
};

template <std::size_t Size> thread_local bool spare_blocks<Size>::closed = false;

// An allocator that hands out the single blocks given back to it before it
// asks the heap. The worlds' maps use it: every step builds a world of one
// node per entry while the draw side destroys one as large.
template <class T> class recycling_allocator {
public:
    using value_type = T;

    recycling_allocator() noexcept = default;
    template <class U> recycling_allocator(recycling_allocator<U> const&) noexcept {}

    T* allocate(std::size_t n) {
        if (n == 1)
            if (void* const p = spare::take())
                return static_cast<T*>(p);
        return std::allocator<T>().allocate(n);
    }

    void deallocate(T* p, std::size_t n) noexcept {
        if (n != 1 || !spare::give(p))
            std::allocator<T>().deallocate(p, n);
    }

private:
    static_assert(sizeof(T) >= sizeof(void*) && alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__,
                  "a kept block holds a pointer and comes from plain operator new");
    using spare = spare_blocks<sizeof(T)>;
};

template <class T, class U> bool operator==(recycling_allocator<T> const&, recycling_allocator<U> const&) {
    return true;
}
template <class T, class U> bool operator!=(recycling_allocator<T> const&, recycling_allocator<U> const&) {
    return false;
}
