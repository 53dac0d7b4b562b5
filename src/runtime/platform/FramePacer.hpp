#pragma once

#include <array>

namespace rt {

// How long the window loop waits after each frame, so that frames come no faster than the target
// rate. A renderer that claims vertical sync is trusted to hold frames to the display until the
// frames show that it does not: a software renderer reports vertical sync but presents at once,
// and the game would spin a whole core drawing frames nobody sees. The frames are judged in runs
// for as long as they are trusted, so that a present that stops waiting later (a minimised window,
// on some systems) is caught too. A frame is measured from the start of one frame to the start of
// the next, waits included, so the rate is kept on average even when the system sleeps a little
// longer than asked.
class FramePacer {
  public:
    static constexpr double kTargetSeconds = 1.0 / 60.0;
    // Frames measured each time a claimed vertical sync is judged.
    static constexpr int kProbeFrames = 30;

    explicit FramePacer(bool vsyncClaimed) : trustsVsync_(vsyncClaimed) {}

    // The seconds to wait before the next frame, called once a frame's work (its present
    // included) is done, with the time then on any steady clock, in seconds.
    double WaitAt(double nowSeconds);
    // Whether the frames are left to the renderer's vertical sync.
    bool TrustsVsync() const { return trustsVsync_; }

  private:
    // A frame behind by more than this starts the schedule again instead of hurrying to catch up.
    static constexpr double kLargestLag = 4 * kTargetSeconds;

    void Judge(double frameSeconds);

    bool trustsVsync_;
    bool started_ = false;
    double lastNow_ = 0.0;
    int probed_ = 0;
    std::array<double, kProbeFrames> probe_{};
    // How far the frames so far are ahead of the schedule (positive: time to wait).
    double ahead_ = 0.0;
};

}  // namespace rt
