/*
 * Checks which object a point on the interface hits. Scenes are put together from square boxes
 * with known corners, so the boxes under a point can be worked out by hand. Most tests ask the UI
 * raycaster directly in canvas units; the last goes through the event system in screen pixels, to
 * cover the strips outside the game view.
 */
#include <gtest/gtest.h>

#include <string>

#include "runtime/core/Engine.hpp"
#include "runtime/input/EventSystem.hpp"
#include "runtime/render/RenderFixture.hpp"
#include "runtime/render/Screen.hpp"
#include "runtime/ui/Canvas.hpp"
#include "runtime/ui/Image.hpp"
#include "runtime/ui/UiSystem.hpp"

namespace {

// A 200 x 200 element with its bottom-left corner at `at` (canvas units).
std::string Box(const std::string& name, rt::Vec2 at, const std::string& more = "",
                const std::string& children = "") {
    // `more` continues the list of components after the Image, so it must begin with a comma;
    // `children` fills its own list and must not.
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
        "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [)" +
           std::to_string(at.x) + ", " + std::to_string(at.y) +
           R"(], "sizeDelta": [200, 200]}, {"type": "Image"})" + more + R"(], "children": [)" + children +
           "]}";
}

class UiRaycasterTest : public RenderFixture {
  protected:
    // Null when nothing is hit.
    rt::GameObject* HitAt(rt::Vec2 canvasPoint) {
        return h.engine().GetSystem<rt::UiSystem>().Raycaster().Raycast(
            rt::Canvas::CanvasToScreen(canvasPoint));
    }
    // Turns a miss into a word, so hits and misses compare alike and a failure prints names
    // instead of pointers.
    std::string NameAt(rt::Vec2 canvasPoint) {
        rt::GameObject* hit = HitAt(canvasPoint);
        return hit ? hit->Name() : "nothing";
    }
};

TEST_F(UiRaycasterTest, TheTopmostElementThatTakesRaysIsHit) {
    // Under covers 100 to 300 on both axes, Over 200 to 400, Glass 250 to 450 and Clear 150 to
    // 350. Clear comes after the others it overlaps, so at 220 it would win over Over if it took
    // rays.
    Show(CanvasObject(Box("Under", {100, 100}) + ", " + Box("Over", {200, 200}) + ", " +
                      Box("Glass", {250, 250}, R"(, {"type": "Text", "text": "no rays"})") + ", " +
                      Box("Clear", {150, 150}) + ", " + Box("Off", {500, 500})));
    // Both changes come after Show, with no further Draw here, so the answers must follow the
    // current state.
    h.Get<rt::Image>("Canvas/Clear").raycastTarget = false;
    h.Get("Canvas/Off").SetActive(false);
    EXPECT_EQ(NameAt({120, 120}), "Under");
    EXPECT_EQ(NameAt({220, 220}), "Over") << "the later sibling is on top";
    EXPECT_EQ(NameAt({260, 260}), "Glass") << "its own image takes rays, its text does not matter";
    EXPECT_EQ(NameAt({160, 160}), "Under") << "an element without raycastTarget lets the ray through";
    EXPECT_EQ(NameAt({600, 600}), "nothing") << "inactive";
    EXPECT_EQ(NameAt({900, 1500}), "nothing");
}

TEST_F(UiRaycasterTest, AHigherCanvasAnswersFirst) {
    // The first quoted "Canvas", 8 characters with its quotes, is the object's name; renaming it
    // keeps the two canvases apart. Top is listed first, so only its higher order, 3 against 1,
    // can put it in front.
    std::string top = CanvasObject(Box("High", {100, 100}), 3);
    top.replace(top.find("\"Canvas\""), 8, "\"Top\"");
    Show(top + ", " + CanvasObject(Box("Low", {100, 100}), 1));
    EXPECT_EQ(NameAt({150, 150}), "High");
}

TEST_F(UiRaycasterTest, EventsGoToTheNearestObjectWithBehavioursAbove) {
    // Icon and Shine sit at their parent's corner with the same size, so all three boxes cover the
    // point and Shine is the topmost.
    Show(CanvasObject(
        Box("Button", {100, 100}, R"(, {"type": "Button"})", Box("Icon", {0, 0}, "", Box("Shine", {0, 0}))) +
        ", " + Box("Plain", {600, 600}, "", Box("Inside", {0, 0}))));
    EXPECT_EQ(NameAt({110, 110}), "Button") << "from the icon's child";
    EXPECT_EQ(NameAt({610, 610}), "Inside") << "no behaviour above: the element itself";
}

// On a screen wider than the game view the interface reaches the real edges: a stretched element
// covers the strips beside the view, one anchored to an edge sits at the screen's edge.
TEST_F(UiRaycasterTest, TheInterfaceAnswersTheEventSystemOutToTheScreensEdges) {
    UseScreen(1000, 960);
    Show(CanvasObject(R"({"name": "Full", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
                          "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image"}]}, )" +
                      Box("Left", {0, 900})));
    const rt::Screen::Viewport v = rt::Screen::GameViewport();
    // Without a wide strip, the screen's edge and the view's edge would nearly coincide and the
    // checks below could not tell them apart.
    ASSERT_GT(v.x, 100.0f);
    const auto& events = h.engine().GetSystem<rt::EventSystem>();
    EXPECT_EQ(events.Raycast({v.x + 5, 200}), &h.Get("Canvas/Full"));
    EXPECT_EQ(events.Raycast({5, 200}), &h.Get("Canvas/Full")) << "the strip beside the view";
    const float scale = v.height / rt::Canvas::kReferenceHeight;
    // Canvas y points up and screen y down, hence the subtraction. With a view 960 pixels high the
    // scale is 0.5, so the middle of Left, at canvas (100, 1000), is 50 pixels from the left and
    // 500 above the view's bottom.
    const float leftMiddleY = v.y + v.height - (900 + 100) * scale;
    EXPECT_EQ(events.Raycast({100 * scale, leftMiddleY}), &h.Get("Canvas/Left"))
        << "at the screen's left edge";
    EXPECT_EQ(events.Raycast({v.x + 100 * scale, leftMiddleY}), &h.Get("Canvas/Full")) << "not at the view's";
    EXPECT_EQ(events.Raycast({-5, 200}), nullptr) << "off the screen";
}

}  // namespace
