/*
 * Restarts and advances the shared clock, where real time takes the whole frame and game time a
 * capped, scaled part of it.
 */
#include "runtime/core/Time.hpp"

#include <algorithm>

namespace rt {

void Time::Reset() {
    deltaTime_ = 0.0f;
    unscaledDeltaTime_ = 0.0f;
    gameTime_ = 0.0;
    realTime_ = 0.0;
    timeScale_ = 1.0f;
    frameCount_ = 0;
    inFixedStep_ = false;
}

void Time::BeginFrame(float realDelta) {
    unscaledDeltaTime_ = std::max(0.0f, realDelta);
    // A 0.5 s stall at time scale 0.5 counts as 0.1 * 0.5 = 0.05 s.
    deltaTime_ = std::min(unscaledDeltaTime_, kMaximumDeltaTime) * timeScale_;
    realTime_ += unscaledDeltaTime_;
    gameTime_ += deltaTime_;
    ++frameCount_;
}

}  // namespace rt
