#include <gtest/gtest.h>

#include "runtime/platform/FramePacer.hpp"

namespace {

using rt::FramePacer;
constexpr double kTarget = FramePacer::kTargetSeconds;

// Frames of `workSeconds` each, the pacer's waits slept exactly or `oversleep` longer; the average
// length of the frames after the first `settle`.
struct Loop {
    FramePacer pacer;
    double now = 100.0;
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
    EXPECT_NEAR(loop.Run(60, 0.004, 0.0, 5), kTarget, 1e-4);
}

TEST(FramePacerTest, AClaimedVsyncIsTrustedOnlyWhileFramesKeepToTheDisplay) {
    Loop held{FramePacer(true)};
    EXPECT_NEAR(held.Run(200, 1.0 / 60), 1.0 / 60, 1e-9);
    EXPECT_TRUE(held.pacer.TrustsVsync()) << "presents that wait for a 60 Hz display";

    Loop unheld{FramePacer(true)};
    unheld.Run(FramePacer::kProbeFrames + 1, 0.002);  // the first frame is not measured
    EXPECT_FALSE(unheld.pacer.TrustsVsync()) << "presents that come back at once";
    EXPECT_NEAR(unheld.Run(200, 0.002, 0.0, 10), kTarget, 1e-4) << "then paced as without vsync";
}

}  // namespace
