// The program's operator new and delete, counting every allocation in rt::HeapCounter: linked
// into the benchmarks, and into the game when built with SKORRWIND_COUNT_ALLOCATIONS, to show
// the frames that allocate. The array, sized and nothrow forms of the standard library call
// these. A steady frame's allocation can be traced (see HeapCounter).
#include <execinfo.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <new>

#include "runtime/core/HeapCounter.hpp"

namespace {
const bool kInstalled = (rt::HeapCounter::Install(), true);

// Writes the call stack of an allocation to standard error. backtrace allocates on its first
// call (it loads the unwinder), and that allocation is not traced again.
void Trace(std::size_t size) {
    constinit thread_local bool tracing = false;
    if (tracing) return;
    tracing = true;
    char line[64];
    const int length = std::snprintf(line, sizeof line, "allocation of %zu bytes:\n", size);
    if (length > 0) (void)!write(STDERR_FILENO, line, static_cast<std::size_t>(length));
    void* frames[48];
    backtrace_symbols_fd(frames, backtrace(frames, 48), STDERR_FILENO);
    tracing = false;
}

void Count(std::size_t size) {
    rt::HeapCounter::CountAllocation();
    if (rt::HeapCounter::TracesAllocation()) Trace(size);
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
