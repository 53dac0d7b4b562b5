#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>

// What a session's frames cost, for --summary: the wall time of the slowest frame after the
// first (which loads the first scene), and the heap allocations per frame in steady state, when
// the counting allocator is built in. A steady frame is one past the first 10 simulated seconds
// of the scene it plays: a scene change (from the frame that asks for the next scene to the one
// that switches to it) and the new scene's first seconds (sounds, pictures and copies made ahead
// for it) are not steady, so the count pauses at every scene change and resumes 10 s after it. A
// session with no steady frame (no scene played for 10 s) counts its frames after the first.
class FrameStats {
  public:
    static constexpr double kSteadyAfterSeconds = 10.0;

    // What the session stands at when a frame begins or ends: its simulated time, the number of
    // scenes it has opened, and whether a scene load is under way (it switches at a frame's end).
    struct Moment {
        double simulatedSeconds = 0.0;
        std::size_t scenesOpened = 0;
        bool sceneLoading = false;
    };

    // Around the engine's step of one frame.
    void BeginFrame(const Moment& now);
    void EndFrame(const Moment& now);

    double WorstFrameMs() const { return worstFrameMs_; }
    // None without the counting allocator, or before a frame after the first.
    std::optional<double> AllocationsPerFrame() const;

    // The bookkeeping of the two calls above, with the frame's cost given: a frame begins
    // (whether it is steady so far), and ends.
    bool FrameBegins(const Moment& now);
    void FrameEnded(const Moment& now, double frameMs, std::uint64_t allocations);
    // The steady frames' allocations per frame, or the fallback's; none before a frame after
    // the first.
    std::optional<double> CountedAllocationsPerFrame() const;

  private:
    bool StartsSteady(const Moment& now) const;
    bool ChangesScene(const Moment& end) const;

    struct Tally {
        long frames = 0;
        std::uint64_t allocations = 0;
        void Add(std::uint64_t a) {
            ++frames;
            allocations += a;
        }
    };

    using Clock = std::chrono::steady_clock;
    Clock::time_point frameStart_;
    std::uint64_t allocationsAtStart_ = 0;
    long frames_ = 0;
    double worstFrameMs_ = 0.0;
    // The scene being played: how many scenes were opened when it came, and when it came (the
    // first scene comes with the session).
    std::size_t scenesOpened_ = 0;
    double sceneStartSeconds_ = 0.0;
    // Whether the frame under way began steady; it stays steady unless it changed the scene.
    bool frameSteady_ = false;
    Tally steady_;
    Tally afterFirst_;
};
