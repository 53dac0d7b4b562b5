#pragma once

#include <memory>

#include "runtime/harness/Harness.hpp"

// The run scene "RocketScene" played live, as `skorrwind --headless --scene RocketScene --seed 1
// --input assets/input/swing-demo.json` plays it, frames of 1/60 s: the rocket is dragged about,
// the weight swings through hazards, hazards spawn, hit the rocket and break, coins fly. The tank
// holds `startFuel`, so that a run lasts as long as a benchmark wants, or ends soon. Another
// opening scene and input script play a session from elsewhere, from a fresh data directory.
class LiveRun {
  public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    static constexpr float kLastingTank = 1e6f;

    struct Settings {
        float startFuel = kLastingTank;
        // Draws every frame into an offscreen picture of the default screen size (540 x 960).
        bool drawn = false;
        const char* scene = "RocketScene";
        const char* script = "swing-demo.json";  // in assets/input
    };

    explicit LiveRun(Settings settings);
    ~LiveRun();
    LiveRun(const LiveRun&) = delete;
    LiveRun& operator=(const LiveRun&) = delete;

    void Frame() { harness_->Frame(); }
    rt::Harness& Harness() { return *harness_; }
    // Hazards broken and coins collected so far.
    int Broken() const;
    int Coins() const;

  private:
    float savedStartFuel_;
    std::unique_ptr<rt::Harness> harness_;
};
