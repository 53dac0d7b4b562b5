#pragma once

#include <cstdint>

namespace rt {

// The number of heap allocations the program has made, kept by the counting allocator
// (src/heap) in the programs that link it: the benchmarks, and the game when built with
// SKORRWIND_COUNT_ALLOCATIONS. Elsewhere nothing counts and Installed() is false.
//
// To find what still allocates, run such a program with SKORRWIND_TRACE_ALLOCATIONS=1 in its
// environment: every allocation that a thread makes while it is marked steady then writes its
// call stack to standard error (addresses within the program, for addr2line).
class HeapCounter {
  public:
    static bool Installed();
    // The calling thread's allocations.
    static std::uint64_t Allocations();
    // Whether the calling thread's frames are past their start, where nothing should allocate.
    static void SetSteady(bool steady);

    // For the counting allocator.
    static void Install();
    static void CountAllocation();
    // Whether the allocation being made is to be traced.
    static bool TracesAllocation();
};

}  // namespace rt
