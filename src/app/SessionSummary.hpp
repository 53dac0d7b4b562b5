#pragma once

#include <chrono>

#include <nlohmann/json.hpp>

#include "app/FrameStats.hpp"
#include "app/SessionRuns.hpp"

namespace rt {
class Engine;
}

// What --summary prints at the end of a session, one line of JSON: the frames and their cost,
// the last run's state, the player's coins, the session's scenes, purchases and runs, and a
// fingerprint of the physics world at the end. It
// follows the frames as they are played, for their cost and the runs they start.
class SessionSummary {
  public:
    // Around the engine's step of each frame.
    void FrameBegins(const FrameStats::Moment& now) { frameStats_.BeginFrame(now); }
    void FrameEnded(const FrameStats::Moment& now);

    // The session so far: `frames` played in `simulatedSeconds`, on `engine` (none before it is set up).
    nlohmann::ordered_json Of(const rt::Engine* engine, long frames, double simulatedSeconds) const;

  private:
    FrameStats frameStats_;
    SessionRuns runs_;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};
