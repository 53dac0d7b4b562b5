#include "runtime/core/HeapCounter.hpp"

#include <atomic>

namespace rt {
namespace {
// Constant-initialised, so that allocations made while other statics are built are counted too.
constinit std::atomic<std::uint64_t> allocations{0};
constinit std::atomic<bool> installed{false};
}  // namespace

bool HeapCounter::Installed() {
    return installed.load(std::memory_order_relaxed);
}

std::uint64_t HeapCounter::Allocations() {
    return allocations.load(std::memory_order_relaxed);
}

void HeapCounter::Install() {
    installed.store(true, std::memory_order_relaxed);
}

void HeapCounter::CountAllocation() {
    allocations.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace rt
