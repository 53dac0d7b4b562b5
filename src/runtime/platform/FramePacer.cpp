#include "runtime/platform/FramePacer.hpp"

#include <algorithm>
#include <utility>

namespace rt {

void FramePacer::Judge(double frameSeconds) {
    probe_[probed_] = frameSeconds;
    if (++probed_ < kProbeFrames) return;
    probed_ = 0;
    // A present that waits for the display keeps frames near its refresh interval; a median frame
    // at more than twice the target rate shows that nothing waits. The median, as the few long
    // frames of a scene loading say nothing of the present.
    const auto middle = probe_.begin() + kProbeFrames / 2;
    std::nth_element(probe_.begin(), middle, probe_.end());
    trustsVsync_ = *middle >= kTargetSeconds / 2;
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
