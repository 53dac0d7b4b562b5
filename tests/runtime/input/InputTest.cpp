/*
 * Feeds hand-built SDL events to rt::Input and checks the touches, mouse state and pointer samples
 * that come out. Events go in through HandleSdlEvent. Touch and mouse state is read back directly,
 * while the pointer's history is drained through Taken and reduced to its kinds by Kinds. One
 * source drives the pointer at a time, so the order in which fingers and buttons go down decides
 * which events become samples. rt::Input and rt::Screen are reached through static calls, so the
 * fixture puts them into a known state around each test.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <limits>
#include <vector>

#include "runtime/harness/Harness.hpp"
#include "runtime/input/Input.hpp"
#include "runtime/render/Screen.hpp"

namespace {

using rt::Vec2;
using Kind = rt::PointerSample::Kind;

// SDL gives finger coordinates as shares of the window, so x and y run from 0 to 1 here, unlike
// the mouse helpers, which take window points.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The which argument names the source mouse. The default 0 stands for an ordinary mouse, and
// SDL_TOUCH_MOUSEID marks an event that SDL made up from a touch.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

std::vector<Kind> Kinds(const std::vector<rt::PointerSample>& samples) {
    std::vector<Kind> out;
    for (const auto& s : samples)
        out.push_back(s.kind);
    return out;
}

// The samples taken into a list that held stale ones, as the event system's list does.
std::vector<rt::PointerSample> Taken() {
    // The leftover entry shows whether TakePointerSamples replaces the list's content. If it only
    // appended, this Down would lead every result and the second take in the first test would not
    // be empty.
    std::vector<rt::PointerSample> taken{{Kind::Down, {1, 1}, 3}};
    rt::Input::TakePointerSamples(taken);
    return taken;
}

class InputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rt::Input::Reset();
        // The expected touch positions are worked out from this size, so changing it means
        // changing them too.
        rt::Screen::SetSize(540, 960);
    }
    void TearDown() override {
        rt::Input::Reset();
        // SetUp does not touch the ratio, so a test that changes it depends on this line to keep
        // later tests at one pixel per point.
        rt::Screen::SetPixelsPerPoint(1.0f);
    }
};

TEST_F(InputTest, TouchesAreCountedInPixelsAndTheFirstFingerDrivesThePointer) {
    rt::Input::HandleSdlEvent(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    rt::Input::HandleSdlEvent(Finger(SDL_FINGERDOWN, 9, 0.1f, 0.1f));
    ASSERT_EQ(rt::Input::TouchCount(), 2);
    // 0.5 * 540 = 270 and 0.25 * 960 = 240.
    EXPECT_EQ(rt::Input::GetTouch(0).position, Vec2(270, 240));
    rt::Input::HandleSdlEvent(
        Finger(SDL_FINGERMOTION, 9, 0.2f, 0.1f));  // the second finger: no pointer change
    rt::Input::HandleSdlEvent(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
    rt::Input::HandleSdlEvent(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    EXPECT_EQ(rt::Input::TouchCount(), 1);
    // Once finger 7 lifts, finger 9 moves up to index 0, at 0.2 * 540 = 108 and 0.1 * 960 = 96. An
    // index is therefore not a lasting name for a finger.
    EXPECT_EQ(rt::Input::GetTouch(0).position, Vec2(108, 96));
    const auto samples = Taken();
    // Finger 9 is still down after finger 7 lifts, yet it does not take over the pointer: no
    // second Down follows the Up.
    EXPECT_EQ(Kinds(samples), (std::vector<Kind>{Kind::Down, Kind::Move, Kind::Up}));
    EXPECT_EQ(samples[1].position, Vec2(270, 480));
    // The sample carries pointer id 0, not SDL's finger id 7.
    EXPECT_EQ(samples[1].pointerId, 0);
    EXPECT_TRUE(Taken().empty()) << "taken once";
}

TEST_F(InputTest, TheLeftMouseButtonDrivesThePointerWhenNoFingerIs) {
    // Motion with no button held moves the cursor but yields no sample, which is why the list
    // checked below starts with Down.
    rt::Input::HandleSdlEvent(MouseMotion(10, 20));
    rt::Input::HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 20));
    // The right button is index 1 here, not SDL's own button number. Holding it is visible as
    // state but adds no sample.
    EXPECT_TRUE(rt::Input::GetMouseButton(1));
    rt::Input::HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
    rt::Input::HandleSdlEvent(MouseMotion(30, 40));
    EXPECT_TRUE(rt::Input::GetMouseButton(0));
    EXPECT_EQ(rt::Input::MousePosition(), Vec2(30, 40));
    rt::Input::HandleSdlEvent(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));  // the mouse already drives
    rt::Input::HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 40));
    EXPECT_FALSE(rt::Input::GetMouseButton(0));
    const auto samples = Taken();
    EXPECT_EQ(Kinds(samples), (std::vector<Kind>{Kind::Down, Kind::Move, Kind::Up}));
    EXPECT_EQ(samples[0].pointerId, rt::PointerSample::kMouse);
    // The finger is counted as a touch even though it never became the pointer.
    EXPECT_EQ(rt::Input::TouchCount(), 1);
}

TEST_F(InputTest, MouseEventsThatMirrorATouchMoveTheCursorButAddNoPointer) {
    rt::Input::HandleSdlEvent(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    rt::Input::HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 270, 480, SDL_TOUCH_MOUSEID));
    rt::Input::HandleSdlEvent(MouseMotion(280, 470, SDL_TOUCH_MOUSEID));
    // The finger lifts before the mirrored button does, so the last mouse event arrives with no
    // finger down. It must still be told apart by its which value, not by whether a touch is
    // active.
    rt::Input::HandleSdlEvent(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    rt::Input::HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 280, 470, SDL_TOUCH_MOUSEID));
    // The cursor follows the mirrored motion to (280, 470), although the finger itself never left
    // (270, 480).
    EXPECT_EQ(rt::Input::MousePosition(), Vec2(280, 470));
    EXPECT_EQ(Kinds(Taken()), (std::vector<Kind>{Kind::Down, Kind::Up}));
}

// On a high-density screen SDL gives mouse positions in window points while the game draws, and
// lays out, in pixels; a touch comes as a share of the window and fits any size.
TEST_F(InputTest, MousePointsBecomeThePixelsDrawnOnAHighDensityScreen) {
    rt::Screen::SetSize(1080, 1920);
    rt::Screen::SetPixelsPerPoint(2.0f);
    rt::Input::HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 270, 480));
    rt::Input::HandleSdlEvent(MouseMotion(300, 500));
    // The touch scales by the pixel size alone, 0.25 * 1080 = 270 and 0.5 * 1920 = 960, with no
    // further doubling. It adds no sample because the mouse button is still held, so exactly two
    // are expected.
    rt::Input::HandleSdlEvent(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f));
    const auto samples = Taken();
    ASSERT_EQ(samples.size(), 2u);
    // The ratio of 2 turns point (270, 480) into pixel (540, 960), and the later (300, 500) into
    // (600, 1000).
    EXPECT_EQ(samples[0].position, Vec2(540, 960));
    EXPECT_EQ(samples[1].position, Vec2(600, 1000));
    EXPECT_EQ(rt::Input::GetTouch(0).position, Vec2(270, 960));
}

TEST_F(InputTest, ARatioOfPixelsToPointsOutsideReasonLeavesPointsAsPixels) {
    // The order matters: 0 comes straight after 3, so its expected 1 shows that a rejected ratio
    // falls back to 1 and does not leave the earlier value in place. NaN is listed because it
    // compares false with every bound, which a plain range check can let through.
    const struct {
        float given, kept;
    } cases[] = {{1.5f, 1.5f},
                 {3.0f, 3.0f},
                 {0.0f, 1.0f},
                 {-2.0f, 1.0f},
                 {1000.0f, 1.0f},
                 {std::numeric_limits<float>::quiet_NaN(), 1.0f},
                 {std::numeric_limits<float>::infinity(), 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        rt::Screen::SetPixelsPerPoint(c.given);
        EXPECT_EQ(rt::Screen::PixelsPerPoint(), c.kept);
    }
}

}  // namespace
