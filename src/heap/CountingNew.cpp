// The program's operator new and delete, counting every allocation in rt::HeapCounter: linked
// into the benchmarks, and into the game when built with SKORRWIND_COUNT_ALLOCATIONS, to show
// the frames that allocate. The array, sized and nothrow forms of the standard library call
// these. A steady frame's allocation can be traced (see HeapCounter).
#include <cstdlib>
#include <new>

#include "heap/AllocationTrace.hpp"
#include "runtime/core/HeapCounter.hpp"

namespace {
const bool kInstalled = (rt::HeapCounter::Install(), true);

void Count(std::size_t size) {
    rt::HeapCounter::CountAllocation();
    if (rt::HeapCounter::TracesAllocation()) TraceAllocation(size);
}

void* Allocate(std::size_t size) {
    Count(size);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    Count(size);
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a whole multiple of the alignment.
    const std::size_t rounded = (size + align - 1) / align * align;
    if (void* p = std::aligned_alloc(align, rounded == 0 ? align : rounded)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}

void* operator new[](std::size_t size) {
    return Allocate(size);
}

void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}

void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete[](void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}

void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
