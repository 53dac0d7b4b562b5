#include <gtest/gtest.h>

#include <cmath>

#include "ShippedRunScene.hpp"
#include "runtime/input/Input.hpp"
#include "runtime/input/InputScript.hpp"
#include "runtime/render/Camera.hpp"

namespace {

// The grab area is sized for a phone whose game view is 1080 reference pixels across about 6.75 cm:
// 160 reference pixels to the centimetre.
constexpr float kPixelsPerCm = 160.0f;
// The rocket of the shipped scene stands at world (0, 1.8): reference pixel (540, 690).
constexpr rt::Vec2 kRocketPixel{540.0f, 690.0f};

struct Press {
    float cm;            // distance of the press from the rocket's centre
    float degrees;       // direction of the press from the centre, 0 to the right, 90 up
    bool camera = true;  // the camera listens to the rocket's layer
    bool grabs;
};

class RocketGrabAreaTest : public ShippedRunSceneTest, public ::testing::WithParamInterface<Press> {
  protected:
    void SetUp() override {
        ShippedRunSceneTest::SetUp();
        rt::Input::Reset();
        LoadShippedRun(1);
        h.Seconds(3.2f);  // past the start countdown
    }
    void TearDown() override {
        rt::Input::Reset();
        ShippedRunSceneTest::TearDown();
    }
    static rt::Vec2 Screen(rt::Vec2 reference) { return rt::InputScript::ToScreen(reference); }
    rt::Vec3 RocketAt() { return h.Get("Rocket").transform().Position(); }
};

// A press, then a drag of 80 reference pixels towards the bottom: the rocket follows only if the
// press took hold of it.
TEST_P(RocketGrabAreaTest, APressWithinThreeQuartersOfACentimetreTakesTheRocket) {
    const Press press = GetParam();
    if (!press.camera) rt::Camera::Main()->SetEventMask(0);
    const float radians = press.degrees * 3.14159265f / 180.0f;
    const rt::Vec2 at =
        kRocketPixel + rt::Vec2{std::cos(radians), -std::sin(radians)} * press.cm * kPixelsPerCm;
    const rt::Vec3 before = RocketAt();

    rt::Input::FingerDown(0, Screen(at));
    h.Frame();
    rt::Input::FingerMove(0, Screen(at + rt::Vec2{0.0f, 40.0f}));
    h.Frame();
    rt::Input::FingerMove(0, Screen(at + rt::Vec2{0.0f, 80.0f}));
    h.Frame();
    rt::Input::FingerUp(0, Screen(at + rt::Vec2{0.0f, 80.0f}));
    h.Frame();

    if (press.grabs) {
        // The rocket jumps to the finger: its centre ends under the last point.
        EXPECT_NEAR(RocketAt().x, (at.x - 540.0f) / 150.0f, 0.01f);
        EXPECT_NEAR(RocketAt().y, (960.0f - at.y - 80.0f) / 150.0f, 0.01f);
    } else {
        EXPECT_EQ(RocketAt(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(RocketGrabArea, RocketGrabAreaTest,
                         ::testing::Values(Press{0.0f, 0.0f, true, true},     // on the hull
                                           Press{0.7f, 0.0f, true, true},     // beside the hull
                                           Press{0.74f, 135.0f, true, true},  // up and to the left
                                           Press{0.74f, 270.0f, true, true},  // below, over the rope
                                           Press{0.77f, 0.0f, true, false},   // just outside
                                           Press{0.77f, 200.0f, true, false}, Press{1.4f, 90.0f, true, false},
                                           Press{0.0f, 0.0f, false, false}));  // a camera deaf to it

}  // namespace
