#pragma once

#include <cstdint>

namespace rt {

// The number of heap allocations the program has made, kept by the counting allocator
// (src/heap) in the programs that link it: the benchmarks, and the game when built with
// SKORRWIND_COUNT_ALLOCATIONS. Elsewhere nothing counts and Installed() is false.
class HeapCounter {
  public:
    static bool Installed();
    // The calling thread's allocations.
    static std::uint64_t Allocations();

    // For the counting allocator.
    static void Install();
    static void CountAllocation();
};

}  // namespace rt
