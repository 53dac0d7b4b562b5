#pragma once

#include <cstdint>

namespace rt {

// The number of heap allocations the program has made, kept by the counting allocator
// (src/heap) in the programs that link it: the benchmarks, and the game when built with
// SKORRWIND_COUNT_ALLOCATIONS. Elsewhere nothing counts and Installed() is false. SDL and its
// libraries allocate with malloc, not operator new: those are counted apart (SdlAllocations), so
// that the count of the program's own allocations keeps its meaning.
//
// To find what still allocates, run such a program with SKORRWIND_TRACE_ALLOCATIONS=1 in its
// environment (SKORRWIND_TRACE_SDL_ALLOCATIONS=1 for SDL's): every allocation that a thread makes
// while it is marked steady then writes its call stack to standard error (addresses within the
// program, for addr2line).
class HeapCounter {
  public:
    static bool Installed();
    // The calling thread's allocations.
    static std::uint64_t Allocations();
    // The calling thread's allocations by SDL and its libraries (SDL_malloc, SDL_calloc and
    // SDL_realloc); 0 where they are not counted.
    static std::uint64_t SdlAllocations();
    // Whether the calling thread's frames are past their start, where nothing should allocate.
    static void SetSteady(bool steady);

    // For the counting allocator.
    static void Install();
    static void CountAllocation();
    static void CountSdlAllocation();
    // Whether the allocation being made is to be traced.
    static bool TracesAllocation();
    static bool TracesSdlAllocation();
};

}  // namespace rt
