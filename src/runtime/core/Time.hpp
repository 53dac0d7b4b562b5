#pragma once

namespace rt {

// The clock as behaviours see it. The engine writes it once per frame and per fixed step.
class Time {
  public:
    static constexpr float kFixedDeltaTime = 0.02f;
    // Frames longer than this are cut short, so that a stall does not run a burst of physics steps.
    static constexpr float kMaximumDeltaTime = 0.1f;

    // Scaled seconds of the current frame; during a fixed step, the fixed step.
    static float DeltaTime() { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
    static float UnscaledDeltaTime() { return unscaledDeltaTime_; }
    static float FixedDeltaTime() { return kFixedDeltaTime; }
    // Scaled seconds since start; stands still while the time scale is 0.
    static double GameTime() { return gameTime_; }
    // Real seconds since start; runs on whatever the time scale.
    static double RealTime() { return realTime_; }
    static float TimeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    static long FrameCount() { return frameCount_; }
    static bool InFixedStep() { return inFixedStep_; }

  private:
    friend class Engine;
    static void Reset();
    static void BeginFrame(float realDelta);
    static void SetInFixedStep(bool on) { inFixedStep_ = on; }

    static inline float deltaTime_ = 0.0f;
    static inline float unscaledDeltaTime_ = 0.0f;
    static inline double gameTime_ = 0.0;
    static inline double realTime_ = 0.0;
    static inline float timeScale_ = 1.0f;
    static inline long frameCount_ = 0;
    static inline bool inFixedStep_ = false;
};

}  // namespace rt
