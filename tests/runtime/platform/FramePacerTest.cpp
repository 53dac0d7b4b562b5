/*
 * Drives the frame pacer on a simulated clock, so that no test really sleeps. Loop advances its
 * time by the work of a frame, asks the pacer how long to wait and adds that wait, then reports
 * the average frame length. Tests without vertical sync check the pacing itself; those with it
 * check when the pacer stops relying on the display and starts pacing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "runtime/platform/FramePacer.hpp"

namespace {

using rt::FramePacer;
constexpr double kTarget = FramePacer::kTargetSeconds;

// Frames of `workSeconds` each, the pacer's waits slept exactly or `oversleep` longer; the average
// length of the frames after the first `settle`.
struct Loop {
    FramePacer pacer;
    double now = 100.0;
    // The pacer and the clock carry over from one call to the next, so calls can be chained into
    // one history. `settle` must be less than `frames`, or the average divides by zero.
    double Run(int frames, double workSeconds, double oversleep = 0.0, int settle = 0) {
        double measuredFrom = now;
        for (int i = 0; i < frames; ++i) {
            if (i == settle) measuredFrom = now;
            now += workSeconds;
            const double wait = pacer.WaitAt(now);
            EXPECT_GE(wait, 0.0);
            EXPECT_LE(wait, kTarget);
            now += wait > 0 ? wait + oversleep : 0.0;
        }
        return (now - measuredFrom) / (frames - settle);
    }
};

TEST(FramePacerTest, WithoutVsyncFastFramesAreHeldToTheTargetRate) {
    struct Case {
        double work, oversleep;
    };
    for (const Case c : {Case{0.001, 0.0}, Case{0.005, 0.0}, Case{0.005, 0.002}, Case{0.012, 0.0005}}) {
        Loop loop{FramePacer(false)};
        // Oversleep must not add up: over the 290 measured frames the tolerance allows a drift of
        // only 29 ms in total, while 2 ms lost on each would come to 580 ms.
        EXPECT_NEAR(loop.Run(300, c.work, c.oversleep, 10), kTarget, 1e-4)
            << "work " << c.work << " s, oversleep " << c.oversleep << " s";
    }
}

TEST(FramePacerTest, SlowFramesAreNotWaitedOnAndALongStallIsNotMadeUpFor) {
    Loop loop{FramePacer(false)};
    EXPECT_NEAR(loop.Run(60, 0.025), 0.025, 1e-9) << "frames slower than the target never wait";
    loop.Run(10, 0.004);
    loop.now += 1.0;  // a stall of a second: the loop does not race afterwards
    loop.pacer.WaitAt(loop.now);
    // A pacer catching up on the lost second would let these frames run at 4 ms each.
    EXPECT_NEAR(loop.Run(60, 0.004, 0.0, 5), kTarget, 1e-4);
}

// `count` frames of `seconds` each, as presents under a claimed vertical sync make them.
struct Stretch {
    int count;
    double seconds;
};
struct VsyncCase {
    const char* what;
    std::vector<Stretch> frames;
    bool trusted;
};

TEST(FramePacerTest, AClaimedVsyncIsTrustedOnlyWhileFramesKeepToTheDisplay) {
    constexpr int kProbe = FramePacer::kProbeFrames;
    const VsyncCase cases[] = {
        {"presents that wait for a 60 Hz display", {{200, 1.0 / 60}}, true},
        {"presents that wait, with a slow frame now and then",
         {{10, 1.0 / 60}, {1, 0.2}, {200, 1.0 / 60}},
         true},
        // The first frame is not measured.
        {"presents that come back at once", {{kProbe + 1, 0.002}}, false},
        {"presents that come back at once after a scene's slow first frames",
         {{1, 0.0}, {6, 0.3}, {kProbe, 0.002}},
         false},
        {"presents that stop waiting (a minimised window)", {{100, 1.0 / 60}, {2 * kProbe, 0.002}}, false},
    };
    for (const VsyncCase& c : cases) {
        Loop loop{FramePacer(true)};
        // Only the history matters here, so the averages are dropped.
        for (const Stretch& s : c.frames)
            loop.Run(s.count, s.seconds);
        EXPECT_EQ(loop.pacer.TrustsVsync(), c.trusted) << c.what;
        if (!c.trusted) {
            EXPECT_NEAR(loop.Run(200, 0.002, 0.0, 10), kTarget, 1e-4) << c.what << ": then paced";
        }
    }
}

}  // namespace
