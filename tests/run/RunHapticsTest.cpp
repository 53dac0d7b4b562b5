/*
 * Reports fuel losses straight to RunFeedback and then empties the tank, under the four
 * combinations of the vibration and screen shake settings. Vibrations are read as a running count
 * and a last duration from DeviceFeedback, the jolt as the current amplitude on the main camera.
 * The steps build on each other, so their order matters to the counts.
 */
#include <gtest/gtest.h>

#include <string>

#include "progress/DeviceSettings.hpp"
#include "run/RunFeedback.hpp"
#include "run/ScreenShake.hpp"
#include "runtime/platform/DeviceFeedback.hpp"
#include "screens/RunScreensFixture.hpp"

namespace {

struct FeelCase {
    bool vibration;
    bool screenShake;
};

// GoogleTest needs a distinct name for each case; {false, true} gives NoVibrationShake.
std::string Name(const testing::TestParamInfo<FeelCase>& info) {
    return std::string(info.param.vibration ? "Vibration" : "NoVibration") +
           (info.param.screenShake ? "Shake" : "NoShake");
}

class RunHapticsTest : public RunScreensFixture, public testing::WithParamInterface<FeelCase> {
  protected:
    float Shake() { return Game().Get<ScreenShake>("Main Camera").CurrentAmplitude(); }
};

// A hit is a short buzz and a jolt of the picture, the empty tank a longer buzz, each only as the
// device's settings allow.
TEST_P(RunHapticsTest, AHitAndTheEndOfTheRunAreFeltAsTheSettingsAllow) {
    const FeelCase& c = GetParam();
    EnterRun();
    DeviceSettings::SetVibration(c.vibration);
    DeviceSettings::SetScreenShake(c.screenShake);
    PastCountdown();
    // Clears what was recorded on the way here, so the counts below start from zero.
    rt::DeviceFeedback::Reset();

    RunFeedback::FuelLost({0.0f, -2.0f}, 15.0f);
    EXPECT_EQ(rt::DeviceFeedback::VibrationsAsked(), c.vibration ? 1 : 0);
    if (c.vibration) {
        EXPECT_EQ(rt::DeviceFeedback::LastVibrationMs(), 40);
    }
    EXPECT_EQ(Shake() > 0.0f, c.screenShake);

    RunFeedback::FuelLost({0.0f, -2.0f}, 0.0f);
    EXPECT_EQ(rt::DeviceFeedback::VibrationsAsked(), c.vibration ? 1 : 0)
        << "a hit that cost nothing is not felt";

    Run().SetCurrentFuel(0.0f);
    ASSERT_TRUE(Run().IsGameOver());
    // The count runs on from the reset: one for the costly hit, none for the free one, one for the
    // empty tank.
    EXPECT_EQ(rt::DeviceFeedback::VibrationsAsked(), c.vibration ? 2 : 0);
    if (c.vibration) {
        EXPECT_EQ(rt::DeviceFeedback::LastVibrationMs(), 400);
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, RunHapticsTest,
                         testing::Values(FeelCase{true, true}, FeelCase{false, true}, FeelCase{true, false},
                                         FeelCase{false, false}),
                         Name);

}  // namespace
