/*
 * Plays one finger against a small scene and checks which pointer callbacks reach the object under
 * it, in what order and where. A test builds a PointerWorld, feeds touches to rt::Input and runs
 * frames; the callbacks that result land in ContactRecorder's static journal, which the test reads
 * back. Journal and screen size outlive a world, so PointerWorld resets both before it loads its
 * scene. Screen y grows downwards, so a negative step moves the finger up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/harness/Harness.hpp"
#include "runtime/input/EventSystem.hpp"
#include "runtime/input/Input.hpp"
#include "runtime/input/InputScript.hpp"
#include "runtime/input/PointerRaycaster.hpp"
#include "runtime/physics/ContactRecorder.hpp"
#include "runtime/render/Camera.hpp"
#include "runtime/render/Screen.hpp"

namespace {

using rt::Vec2;
using Strings = std::vector<std::string>;

// Stands in for the user interface: one panel over a rectangle of the screen.
class PanelRaycaster : public rt::PointerRaycaster {
  public:
    PanelRaycaster(rt::GameObject& panel, Vec2 min, Vec2 max) : panel_(panel), min_(min), max_(max) {}
    int Priority() const override { return 100; }
    // Both edges count as inside. Null leaves the press to the world below, as the cases with the
    // panel away from the rocket need.
    rt::GameObject* Raycast(Vec2 p) override {
        return p.x >= min_.x && p.x <= max_.x && p.y >= min_.y && p.y <= max_.y ? &panel_ : nullptr;
    }

  private:
    rt::GameObject& panel_;
    Vec2 min_, max_;
};

// A camera, a rocket on layer 8 at (0, -3), and a panel object for the stand-in interface.
struct PointerWorld {
    explicit PointerWorld(unsigned eventMask = 0xffffffffu) {
        ContactRecorder::Journal().clear();
        rt::Screen::SetSize(540, 960);
        h.LoadScene(R"({"objects": [
            {"name": "Camera", "components": [{"type": "Camera", "eventMask": )" +
                    std::to_string(eventMask) + R"(}]},
            {"name": "Rocket", "layer": 8, "position": [0, -3], "components": [
                {"type": "CircleCollider2D"}, {"type": "ContactRecorder"}]},
            {"name": "Panel", "components": [{"type": "ContactRecorder"}]}]})");
        events = &h.engine().GetSystem<rt::EventSystem>();
        // Comes to (270, 705) on the 540 by 960 screen, and stays so when a test later resizes the
        // screen or destroys the camera.
        rocket = rt::Camera::Main()->WorldToScreenPoint({0, -3});
    }
    // Presses at `from`, moves by `step` `moves` times, one move a frame, and lets go.
    Vec2 Drag(Vec2 from, Vec2 step, int moves) {
        rt::Input::FingerDown(1, from);
        h.Frame();
        Vec2 p = from;
        for (int i = 0; i < moves; ++i) {
            p += step;
            rt::Input::FingerMove(1, p);
            h.Frame();
        }
        // The release repeats the last point, so it adds no movement: five moves give five Drag
        // entries, not six.
        rt::Input::FingerUp(1, p);
        h.Frame();
        return p;
    }
    rt::Harness h;
    rt::EventSystem* events = nullptr;
    Vec2 rocket;
};

// Five moves of which the first already passes the threshold, so BeginDrag and the first Drag
// share a frame. No PointerClick follows, as the release is off the rocket.
const Strings kDragged = {"PointerDown", "BeginDrag", "Drag",      "Drag",   "Drag",
                          "Drag",        "Drag",      "PointerUp", "EndDrag"};

TEST(EventSystemTest, ADragReachesTheWorldObjectOnlyOnAListenedLayerAndUnblockedByTheInterface) {
    struct Case {
        const char* name;
        unsigned mask;
        bool panelOverRocket;
        Strings rocketGets;
        Strings panelGets;
    };
    const Case cases[] = {
        {"listened layer", 1u << 8, false, kDragged, {}},
        {"every layer", 0xffffffffu, false, kDragged, {}},
        {"other layers only", ~(1u << 8), false, {}, {}},
        {"interface in the way", 1u << 8, true, {}, kDragged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PointerWorld w(c.mask);
        // Over the rocket, or over the top of the screen, away from it.
        PanelRaycaster panel(w.h.Get("Panel"), {0, c.panelOverRocket ? 600.0f : 0.0f},
                             {540, c.panelOverRocket ? 960.0f : 100.0f});
        // The panel in the way covers y 600 to 960 and so the rocket at 705. The drag ends at 555,
        // outside it, and the panel must still get the whole sequence.
        w.events->AddRaycaster(panel);
        // Upwards off the rocket: 5 moves of 30 pixels, 150 in all, past its 37.5 pixel radius.
        const Vec2 end = w.Drag(w.rocket, {0, -30}, 5);
        EXPECT_EQ(ContactRecorder::Of("Rocket"), c.rocketGets);
        EXPECT_EQ(ContactRecorder::Of("Panel"), c.panelGets);
        const auto rocket = ContactRecorder::EntriesOf("Rocket");
        // Two cases expect nothing for the rocket, and back() needs an entry.
        if (!rocket.empty()) {
            const Vec2 world = rt::Camera::Main()->ScreenToWorldPoint(end);
            EXPECT_EQ(rocket.back().position, world) << "the drag stays with the rocket, far off it";
        }
        // The panel raycaster is declared after the world and dies first, so it is taken out while
        // both still exist.
        w.events->RemoveRaycaster(panel);
    }
}

TEST(EventSystemTest, AClickNeedsTheReleaseOverThePressedObjectAndSmallMovesAreNoDrag) {
    struct Case {
        const char* name;
        Vec2 step;
        int moves;
        Strings expected;
    };
    // Two steps of (3, 2) add up to about 7.2 pixels, under the threshold. 12 pixels pass it but
    // stay within the 37.5 pixel radius, so drag and click both come; 100 pixels leave the rocket,
    // and the click is missing.
    const Case cases[] = {
        {"still", {0, 0}, 0, {"PointerDown", "PointerUp", "PointerClick"}},
        {"a jitter below the drag threshold", {3, 2}, 2, {"PointerDown", "PointerUp", "PointerClick"}},
        {"dragged and back on it",
         {12, 0},
         1,
         {"PointerDown", "BeginDrag", "Drag", "PointerUp", "PointerClick", "EndDrag"}},
        {"released elsewhere", {0, -100}, 1, {"PointerDown", "BeginDrag", "Drag", "PointerUp", "EndDrag"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PointerWorld w;
        w.Drag(w.rocket, c.step, c.moves);
        EXPECT_EQ(ContactRecorder::Of("Rocket"), c.expected);
    }
}

// The threshold is a distance in the game view: the same moves of a script start a drag, or do
// not, in a window of any size and density.
TEST(EventSystemTest, TheDragThresholdIsTheSameStretchOfTheViewInEveryWindow) {
    struct Window {
        int width, height;
    };
    struct Move {
        float reach;  // reference pixels of the view
        Strings rocketGets;
    };
    // In a 540 by 960 window these are 9.5 and 10.5 pixels. The rocket's radius is 75 reference
    // pixels, so both releases are still over it and click.
    const Move moves[] = {
        {19.0f, {"PointerDown", "PointerUp", "PointerClick"}},
        {21.0f, {"PointerDown", "BeginDrag", "Drag", "PointerUp", "PointerClick", "EndDrag"}}};
    for (const Window window : {Window{540, 960}, Window{1170, 2532}, Window{390, 844}, Window{1920, 1080}}) {
        for (const Move& move : moves) {
            SCOPED_TRACE(std::to_string(window.width) + " x " + std::to_string(window.height) + ", moved " +
                         std::to_string(move.reach));
            PointerWorld w;
            // Must follow PointerWorld, which sets its own size, and precede ToScreen, which
            // converts for the current one; w.rocket belongs to the old size.
            rt::Screen::SetSize(window.width, window.height);
            // The rocket at (0, -3) is at view point (540, 1410).
            const Vec2 from = rt::InputScript::ToScreen({540, 1410});
            w.Drag(from, rt::InputScript::ToScreen({540 + move.reach, 1410}) - from, 1);
            EXPECT_EQ(ContactRecorder::Of("Rocket"), move.rocketGets);
        }
    }
    rt::Screen::SetSize(rt::Screen::kDefaultWidth, rt::Screen::kDefaultHeight);
}

TEST(EventSystemTest, AnObjectDestroyedDuringItsDragHearsNoMore) {
    PointerWorld w;
    rt::Input::FingerDown(1, w.rocket);
    // Press and move are handed in before a single frame, which delivers all three callbacks.
    rt::Input::FingerMove(1, w.rocket + Vec2{0, -20});
    w.h.Frame();
    w.h.engine().Destroy(&w.h.Get("Rocket"));
    w.h.Frame();
    rt::Input::FingerMove(1, w.rocket + Vec2{0, -40});
    rt::Input::FingerUp(1, w.rocket + Vec2{0, -40});
    w.h.Frame();
    EXPECT_EQ(ContactRecorder::Of("Rocket"), (Strings{"PointerDown", "BeginDrag", "Drag"}));
}

TEST(EventSystemTest, PressingEmptySpaceOrWithoutACameraReachesNothing) {
    PointerWorld w;
    w.Drag({270, 100}, {0, 20}, 3);
    EXPECT_TRUE(ContactRecorder::Journal().empty());
    w.h.engine().Destroy(&w.h.Get("Camera"));
    w.h.Frame();
    // The rocket is still there and the point was stored earlier, so only the lack of a camera
    // keeps the press from it.
    w.Drag(w.rocket, {0, 20}, 3);
    EXPECT_TRUE(ContactRecorder::Journal().empty()) << "the world listens through the main camera";
}

}  // namespace
