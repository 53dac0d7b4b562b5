#include "runtime/core/HeapCounter.hpp"

#include <atomic>
#include <cstdlib>

namespace rt {
namespace {
// Each thread's own count: a frame runs on one thread, and the sound worker's allocations are
// not the frame's. Constant-initialised, so that allocations made while statics are built count.
constinit thread_local std::uint64_t allocations = 0;
constinit thread_local std::uint64_t sdlAllocations = 0;
constinit thread_local bool steady = false;
constinit std::atomic<bool> installed{false};
constinit std::atomic<bool> tracing{false};
constinit std::atomic<bool> tracingSdl{false};
}  // namespace

bool HeapCounter::Installed() {
    return installed.load(std::memory_order_relaxed);
}

std::uint64_t HeapCounter::Allocations() {
    return allocations;
}

std::uint64_t HeapCounter::SdlAllocations() {
    return sdlAllocations;
}

void HeapCounter::SetSteady(bool isSteady) {
    steady = isSteady;
}

void HeapCounter::Install() {
    tracing.store(std::getenv("SKORRWIND_TRACE_ALLOCATIONS") != nullptr, std::memory_order_relaxed);
    tracingSdl.store(std::getenv("SKORRWIND_TRACE_SDL_ALLOCATIONS") != nullptr, std::memory_order_relaxed);
    installed.store(true, std::memory_order_relaxed);
}

void HeapCounter::CountAllocation() {
    ++allocations;
}

void HeapCounter::CountSdlAllocation() {
    ++sdlAllocations;
}

bool HeapCounter::TracesAllocation() {
    return steady && tracing.load(std::memory_order_relaxed);
}

bool HeapCounter::TracesSdlAllocation() {
    return steady && tracingSdl.load(std::memory_order_relaxed);
}

}  // namespace rt
