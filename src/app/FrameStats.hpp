#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

// What a session's frames cost, for --summary: the wall time of the slowest frame after the
// first (which loads the first scene), and the heap allocations per frame in steady state, the
// frames past the first 10 simulated seconds (or past the first frame, in a shorter session),
// when the counting allocator is built in.
class FrameStats {
  public:
    static constexpr double kSteadyAfterSeconds = 10.0;

    // Around the engine's step of one frame; `simulatedSeconds` is the session's time after it.
    void BeginFrame();
    void EndFrame(double simulatedSeconds);

    double WorstFrameMs() const { return worstFrameMs_; }
    // None without the counting allocator, or before a steady frame.
    std::optional<double> AllocationsPerFrame() const;

  private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point frameStart_;
    std::uint64_t allocationsAtStart_ = 0;
    long frames_ = 0;
    double worstFrameMs_ = 0.0;
    // Frames counted as steady and their allocations; the count starts over once, when the
    // session passes kSteadyAfterSeconds.
    bool pastStart_ = false;
    long steadyFrames_ = 0;
    std::uint64_t steadyAllocations_ = 0;
};
