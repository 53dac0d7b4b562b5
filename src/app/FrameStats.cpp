#include "app/FrameStats.hpp"

#include <algorithm>

#include "runtime/core/HeapCounter.hpp"

namespace {
// Frame times are sums of fixed steps: a frame that begins 10 s into its scene may read a hair less.
constexpr double kTimeSlack = 1e-6;
}  // namespace

void FrameStats::BeginFrame(const Moment& now) {
    rt::HeapCounter::SetSteady(FrameBegins(now));
    allocationsAtStart_ = rt::HeapCounter::Allocations();
    frameStart_ = Clock::now();
}

void FrameStats::EndFrame(const Moment& now) {
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - frameStart_).count();
    const std::uint64_t allocations = rt::HeapCounter::Allocations() - allocationsAtStart_;
    rt::HeapCounter::SetSteady(false);
    FrameEnded(now, ms, allocations);
}

bool FrameStats::FrameBegins(const Moment& now) {
    frameSteady_ = StartsSteady(now);
    return frameSteady_;
}

bool FrameStats::ChangesScene(const Moment& end) const {
    // A frame that asks for the next scene (a load under way at its end, which it began without,
    // since StartsSteady said so) starts the change.
    return end.scenesOpened != scenesOpened_ || end.sceneLoading;
}

bool FrameStats::StartsSteady(const Moment& now) const {
    // The first frame's end tells which scene the session opened with.
    if (frames_ == 0 || now.sceneLoading || now.scenesOpened != scenesOpened_) return false;
    return now.simulatedSeconds - sceneStartSeconds_ >= kSteadyAfterSeconds - kTimeSlack;
}

void FrameStats::FrameEnded(const Moment& end, double frameMs, std::uint64_t allocations) {
    ++frames_;
    const bool steady = frameSteady_ && !ChangesScene(end) && frames_ > 1;
    frameSteady_ = false;
    if (end.scenesOpened != scenesOpened_) {
        scenesOpened_ = end.scenesOpened;
        sceneStartSeconds_ = frames_ == 1 ? 0.0 : end.simulatedSeconds;
    }
    if (frames_ == 1) return;
    worstFrameMs_ = std::max(worstFrameMs_, frameMs);
    afterFirst_.Add(allocations);
    if (steady) steady_.Add(allocations);
}

std::optional<double> FrameStats::CountedAllocationsPerFrame() const {
    const Tally& counted = steady_.frames > 0 ? steady_ : afterFirst_;
    if (counted.frames == 0) return std::nullopt;
    return static_cast<double>(counted.allocations) / static_cast<double>(counted.frames);
}

std::optional<double> FrameStats::AllocationsPerFrame() const {
    if (!rt::HeapCounter::Installed()) return std::nullopt;
    return CountedAllocationsPerFrame();
}
