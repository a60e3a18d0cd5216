#pragma once

// Counts the C++ allocations of a whole benchmark program: one BENCH_COUNT_ALLOCATIONS at file scope
// of the program's source replaces the global operator new, and `benchcount::allocations` tells how many
// were made.

#include <atomic>
#include <cstdlib>
#include <new>

namespace benchcount {
inline std::atomic<long> allocations{0};
}

#define BENCH_COUNT_ALLOCATIONS                                                        \
    void* operator new(std::size_t n) {                                                \
        benchcount::allocations.fetch_add(1, std::memory_order_relaxed);               \
        if (void* p = std::malloc(n ? n : 1)) return p;                                \
        throw std::bad_alloc();                                                        \
    }                                                                                  \
    void operator delete(void* p) noexcept { std::free(p); }                           \
    void operator delete(void* p, std::size_t) noexcept { std::free(p); }
