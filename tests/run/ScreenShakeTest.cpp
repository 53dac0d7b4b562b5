#include <gtest/gtest.h>

#include "run/ScreenShake.hpp"
#include "runtime/core/Time.hpp"
#include "runtime/harness/Harness.hpp"
#include "runtime/render/Camera.hpp"

namespace {

class ScreenShakeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        h.LoadScene(
            R"({"objects": [{"name": "Camera", "components": [{"type": "Camera"}, {"type": "ScreenShake"}]}]})");
        h.Frame();
    }
    void TearDown() override { rt::Time::SetTimeScale(1.0f); }
    ScreenShake& Shaker() { return h.Get<ScreenShake>("Camera"); }
    rt::Camera& Lens() { return h.Get<rt::Camera>("Camera"); }
    rt::Harness h;
};

// The picture jolts within the amplitude, dies away and comes to rest exactly where it was, the
// game paused or not (the jolt runs on real time).
TEST_F(ScreenShakeTest, AJoltStaysWithinItsAmplitudeAndComesToRest) {
    for (const float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        rt::Time::SetTimeScale(timeScale);
        Shaker().Shake(0.1f, 0.3f);
        float largest = 0.0f;
        for (int frame = 0; frame < 30; ++frame) {
            h.Frame();
            const float offset = Lens().ShakeOffset().Magnitude();
            EXPECT_LE(offset, 0.1f + 1e-6f);
            largest = std::max(largest, offset);
        }
        EXPECT_GT(largest, 0.05f) << "it did jolt";
        EXPECT_EQ(Lens().ShakeOffset().x, 0.0f);
        EXPECT_EQ(Lens().ShakeOffset().y, 0.0f);
        EXPECT_EQ(Shaker().CurrentAmplitude(), 0.0f);
    }
}

// A weak jolt (a break) during a strong one (a hit) is lost in it; a stronger one takes over.
TEST_F(ScreenShakeTest, OnlyAStrongerJoltTakesOver) {
    Shaker().Shake(0.12f, 0.3f);
    h.Frame();
    const float strong = Shaker().CurrentAmplitude();
    Shaker().Shake(0.05f, 0.15f);
    EXPECT_EQ(Shaker().CurrentAmplitude(), strong);
    Shaker().Shake(0.2f, 0.2f);
    EXPECT_FLOAT_EQ(Shaker().CurrentAmplitude(), 0.2f);
}

}  // namespace
