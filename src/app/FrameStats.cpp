#include "app/FrameStats.hpp"

#include <algorithm>

#include "runtime/core/HeapCounter.hpp"

void FrameStats::BeginFrame() {
    allocationsAtStart_ = rt::HeapCounter::Allocations();
    rt::HeapCounter::SetSteady(pastStart_);
    frameStart_ = Clock::now();
}

void FrameStats::EndFrame(double simulatedSeconds) {
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - frameStart_).count();
    const std::uint64_t allocations = rt::HeapCounter::Allocations() - allocationsAtStart_;
    rt::HeapCounter::SetSteady(false);
    ++frames_;
    if (frames_ == 1) return;
    worstFrameMs_ = std::max(worstFrameMs_, ms);
    if (!pastStart_ && simulatedSeconds > kSteadyAfterSeconds + 1e-9) {
        pastStart_ = true;
        steadyFrames_ = 0;
        steadyAllocations_ = 0;
    }
    ++steadyFrames_;
    steadyAllocations_ += allocations;
}

std::optional<double> FrameStats::AllocationsPerFrame() const {
    if (!rt::HeapCounter::Installed() || steadyFrames_ == 0) return std::nullopt;
    return static_cast<double>(steadyAllocations_) / static_cast<double>(steadyFrames_);
}
