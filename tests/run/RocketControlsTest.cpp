/*
 * Moves the pointer in pixels, calls the drag handler directly and reads where the rocket ends up.
 * A drag counts only while fuel is being consumed and the controls are not frozen, and the target
 * must lie within the bounds. The last test covers the freeze, which runs on real time and tidies
 * up its own effects.
 */
#include <gtest/gtest.h>

#include "RocketFixture.hpp"
#include "run/RocketControls.hpp"
#include "runtime/input/Input.hpp"

namespace {

// The camera shows 16 units over the 960 pixels of the default screen: 60 pixels per unit, so
// whole pixels land on exact world points. World (x, y) is pixel (270 + 60x, 480 - 60y).
rt::Vec2 PixelOf(float x, float y) {
    // Screen y grows downwards, so world y is subtracted: (2, -4) becomes pixel (390, 720).
    return {270.0f + 60.0f * x, 480.0f - 60.0f * y};
}

class RocketControlsTest : public RunTest {
  protected:
    void SetUp() override {
        RunTest::SetUp();
        // Input state is static and outlives a test, so it is cleared here and again in TearDown.
        rt::Input::Reset();
        Load("", R"(,
  {"name": "Lens", "components": [{"type": "Camera", "orthographicSize": 8}]},
  {"name": "Shock", "active": false})" +
                     RocketObjectsJson(R"(, {"type": "RocketControls", "xLeftBound": -2, "xRightBound": 2,
                        "yDownBound": -4, "yUpBound": 0, "shockDisplay": "Shock"})"));
        // Depth 0.5 is there to be changed: the first drag has to bring it to 0.
        h.Get("Rocket").transform().SetPosition({0.0f, -1.0f, 0.5f});
        // Without a begun run fuel is not consumed, and every drag would be ignored.
        BeginRun();
        h.Frame();
    }
    void TearDown() override {
        rt::Input::Reset();
        RunTest::TearDown();
    }
    RocketControls& Controls() { return h.Get<RocketControls>("Rocket"); }
    rt::Vec3 RocketAt() { return h.Get("Rocket").transform().Position(); }
    void DragMouseTo(rt::Vec2 pixel) {
        // The handler gets empty event data and takes the position from rt::Input, so the move has
        // to come first.
        rt::Input::MouseMove(pixel);
        Controls().OnDrag(rt::PointerEventData{});
    }
};

TEST_F(RocketControlsTest, FollowsThePointerToPointsOnTheBoundsAndSetsDepthZero) {
    DragMouseTo(PixelOf(2.0f, -4.0f));
    EXPECT_EQ(RocketAt(), (rt::Vec3{2.0f, -4.0f, 0.0f}));
    DragMouseTo(PixelOf(-2.0f, 0.0f));
    EXPECT_EQ(RocketAt(), (rt::Vec3{-2.0f, 0.0f, 0.0f}));
}

struct Beyond {
    rt::Vec2 pixel;
    const char* what;
};

class RocketControlsBeyond : public RocketControlsTest, public ::testing::WithParamInterface<Beyond> {};

TEST_P(RocketControlsBeyond, APointJustPastOneBoundLeavesTheRocketWhereItWas) {
    // A valid drag first gives the rocket a known place away from its start. The second target is
    // refused as a whole: the rocket stays at (1, -1) and is not clamped to the bound.
    DragMouseTo(PixelOf(1.0f, -1.0f));
    DragMouseTo(GetParam().pixel);
    EXPECT_EQ(RocketAt(), (rt::Vec3{1.0f, -1.0f, 0.0f})) << GetParam().what;
}

// One pixel is a sixtieth of a unit, the smallest whole-pixel step over a bound. The points
// exactly on the bounds are accepted in the test above.
INSTANTIATE_TEST_SUITE_P(RocketControls, RocketControlsBeyond,
                         ::testing::Values(Beyond{PixelOf(2.0f, -1.0f) + rt::Vec2{1, 0}, "right"},
                                           Beyond{PixelOf(-2.0f, -1.0f) - rt::Vec2{1, 0}, "left"},
                                           Beyond{PixelOf(0.0f, 0.0f) - rt::Vec2{0, 1}, "top"},
                                           Beyond{PixelOf(0.0f, -4.0f) + rt::Vec2{0, 1}, "bottom"}));

TEST_F(RocketControlsTest, TheFirstTouchWinsOverTheMouse) {
    rt::Input::MouseMove(PixelOf(-1.0f, -2.0f));
    // The id is 7 to show that the first touch is found by its order and not by an id of 0.
    rt::Input::FingerDown(7, PixelOf(1.5f, -3.0f));
    Controls().OnDrag(rt::PointerEventData{});
    EXPECT_EQ(RocketAt(), (rt::Vec3{1.5f, -3.0f, 0.0f}));
}

TEST_F(RocketControlsTest, NoDragWhileTheRunIsHeldBackOrTheControlsAreFrozen) {
    DragMouseTo(PixelOf(1.0f, -1.0f));
    Manager().SetConsumeFuel(false);  // countdown, pause or game over
    DragMouseTo(PixelOf(0.0f, -2.0f));
    EXPECT_EQ(RocketAt(), (rt::Vec3{1.0f, -1.0f, 0.0f}));

    // Fuel consumption is back on, so the freeze alone can block this drag.
    Manager().SetConsumeFuel(true);
    Controls().SetCanControl(false);
    DragMouseTo(PixelOf(0.0f, -2.0f));
    EXPECT_EQ(RocketAt(), (rt::Vec3{1.0f, -1.0f, 0.0f}));
}

TEST_F(RocketControlsTest, AFreezeEndsAfterItsRealTimeEvenWhilePaused) {
    h.Get("Shock").SetActive(true);
    Controls().SetCanControl(false);
    h.Get<rt::AudioSource>("RocketSounds/Laser").Play();
    // A countdown on scaled time would never finish from here on.
    rt::Time::SetTimeScale(0.0f);
    Controls().StartFreezeCountdown(2.0f);
    h.clock().Set(0.1f);
    // The checks at 1.9 and 2.1 seconds lie on either side of the 2 second freeze, each a frame
    // away from it.
    h.Seconds(1.9f);
    EXPECT_FALSE(Controls().CanControl());
    h.Seconds(0.2f);
    EXPECT_TRUE(Controls().CanControl());
    // The end of the freeze also hides the shock display and stops the laser sound, which is why
    // both were switched on above.
    EXPECT_FALSE(h.Get("Shock").ActiveSelf());
    EXPECT_FALSE(h.Get<rt::AudioSource>("RocketSounds/Laser").IsPlaying());
}

}  // namespace
