#include "runtime/core/HeapCounter.hpp"

#include <atomic>

namespace rt {
namespace {
// Each thread's own count: a frame runs on one thread, and the sound worker's allocations are
// not the frame's. Constant-initialised, so that allocations made while statics are built count.
constinit thread_local std::uint64_t allocations = 0;
constinit std::atomic<bool> installed{false};
}  // namespace

bool HeapCounter::Installed() {
    return installed.load(std::memory_order_relaxed);
}

std::uint64_t HeapCounter::Allocations() {
    return allocations;
}

void HeapCounter::Install() {
    installed.store(true, std::memory_order_relaxed);
}

void HeapCounter::CountAllocation() {
    ++allocations;
}

}  // namespace rt
