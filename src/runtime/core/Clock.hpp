#pragma once

#include <chrono>

namespace rt {

// Tells the engine how many real seconds the next frame lasts.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual float NextFrameSeconds() = 0;
};

// Wall-clock time, for the window.
class RealClock : public Clock {
  public:
    float NextFrameSeconds() override;

  private:
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

// The same length every frame: headless runs repeat exactly.
class FixedStepClock : public Clock {
  public:
    explicit FixedStepClock(float seconds = 1.0f / 60.0f) : seconds_(seconds) {}
    float NextFrameSeconds() override { return seconds_; }

  private:
    float seconds_;
};

// Whatever the test sets, until it sets something else.
class ManualClock : public Clock {
  public:
    void Set(float seconds) { seconds_ = seconds; }
    float NextFrameSeconds() override { return seconds_; }

  private:
    float seconds_ = 1.0f / 60.0f;
};

}  // namespace rt
