#include "runtime/platform/FramePacer.hpp"

#include <algorithm>
#include <utility>

namespace rt {

void FramePacer::Judge(double frameSeconds) {
    if (probed_ >= kProbeFrames) return;
    probedSeconds_ += frameSeconds;
    if (++probed_ < kProbeFrames) return;
    // A present that waits for the display keeps frames near its refresh interval; frames at
    // more than twice the target rate on average show that nothing waits.
    trustsVsync_ = probedSeconds_ / kProbeFrames >= kTargetSeconds / 2;
}

double FramePacer::WaitAt(double nowSeconds) {
    const double frameSeconds = nowSeconds - lastNow_;
    lastNow_ = nowSeconds;
    // The first frame has nothing to be measured from.
    if (!std::exchange(started_, true)) return 0.0;
    if (trustsVsync_) {
        Judge(frameSeconds);
        return 0.0;
    }
    // The wait asked for after the last frame is part of `frameSeconds`: whatever the system
    // slept too long or too short is made up here.
    ahead_ += kTargetSeconds - frameSeconds;
    if (ahead_ < -kLargestLag) ahead_ = 0.0;
    return std::clamp(ahead_, 0.0, kTargetSeconds);
}

}  // namespace rt
