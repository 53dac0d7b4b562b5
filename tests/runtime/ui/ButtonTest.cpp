/*
 * Clicks and presses a button on the rendered screen and checks two results: journal entries,
 * which show how often the wired method ran, and pixel colours, which show the tint. The journal
 * is reached through a static call and is not part of the fixture, so it has to be emptied before
 * anything is counted. Points are in canvas units, where the button covers x 340 to 740 and y 885
 * to 1035.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "runtime/core/Probe.hpp"
#include "runtime/render/RenderFixture.hpp"
#include "runtime/ui/Button.hpp"

namespace {

// A white 400 x 150 button in the middle of the screen with a blue icon on its left, wired to
// the hub's Poke.
std::string ButtonScene(const std::string& buttonFields = "") {
    // buttonFields is pasted straight after the onClick list, so it must be empty or begin with a
    // comma.
    return R"({"name": "Button", "components": [{"type": "RectTransform", "sizeDelta": [400, 150]},
                {"type": "Image"}, {"type": "Button", "onClick": ["Hub:Probe.Poke"])" +
           buttonFields + R"(}],
               "children": [{"name": "Icon", "components": [
                   {"type": "RectTransform", "anchoredPosition": [-130, 0], "sizeDelta": [100, 100]},
                   {"type": "Image", "color": [0, 0, 255]}]},
                 {"name": "Label", "components": [{"type": "RectTransform", "sizeDelta": [200, 100]},
                   {"type": "Text", "text": "Go"}]}]})";
}

constexpr rt::Vec2 kBarePart{640, 930};  // white, away from the icon and the label
constexpr rt::Vec2 kIcon{410, 960};

class ButtonTest : public RenderFixture {
  protected:
    void SetUp() override { Probe::Journal().clear(); }
    void ShowButton(const std::string& buttonFields = "") {
        Show(CanvasObject(ButtonScene(buttonFields)) + R"(, {"name": "Hub", "components": [
               {"type": "Probe", "label": "hub"}]})");
        // Drops whatever was written while the scene loaded, so a test counts only what its own
        // input causes.
        Probe::Journal().clear();
    }
    static long Pokes() { return std::count(Probe::Journal().begin(), Probe::Journal().end(), "hub:Poke"); }
};

TEST_F(ButtonTest, AClickOnAnyPartOfAnInteractiveButtonCallsTheWiredMethodOnce) {
    ShowButton();
    ClickAt(kBarePart);
    EXPECT_EQ(Pokes(), 1);
    ClickAt(kIcon);
    EXPECT_EQ(Pokes(), 2) << "the icon belongs to the button";
    ClickAt({100, 100});
    EXPECT_EQ(Pokes(), 2) << "beside the button";
}

TEST_F(ButtonTest, ReleasingOffTheButtonIsNoClick) {
    ShowButton();
    PressAt(kBarePart);
    // The press began on the button, so only the place of the release can rule the click out.
    MoveTo({100, 100});
    ReleaseAt({100, 100});
    EXPECT_EQ(Pokes(), 0);
}

TEST_F(ButtonTest, ShowsThePressedTintWhileHeld) {
    ShowButton();
    EXPECT_EQ(PixelAtCanvas(kBarePart), (Rgb{255, 255, 255}));
    PressAt(kBarePart);
    // White multiplied by the tint gives the tint itself, so its 200 can be read straight from the
    // pixel.
    EXPECT_EQ(PixelAtCanvas(kBarePart), (Rgb{200, 200, 200}));
    ReleaseAt(kBarePart);
    EXPECT_EQ(PixelAtCanvas(kBarePart), (Rgb{255, 255, 255}));
}

struct DisabledCase {
    const char* what;
    const char* fields;
    bool switchOffAtRunTime;
};

class DisabledButtonTest : public ButtonTest, public testing::WithParamInterface<DisabledCase> {};

// The disabled tint (200, 200, 200, 128) over the background (10, 20, 40).
TEST_P(DisabledButtonTest, ANonInteractiveButtonLooksDisabledAndIgnoresClicks) {
    ShowButton(GetParam().fields);
    auto& button = h.Get<rt::Button>("Canvas/Button");
    // The authored case is already off in its scene data. The other one starts interactive, so
    // this call alone must change both the look and the response to clicks.
    if (GetParam().switchOffAtRunTime) button.SetInteractable(false);
    EXPECT_FALSE(button.Interactable());
    ClickAt(kBarePart);
    ClickAt(kIcon);
    EXPECT_EQ(Pokes(), 0) << GetParam().what;
    // Red, for example, is 200 * 128 / 255 + 10 * 127 / 255, about 105. The tolerance of 3 leaves
    // room for rounding in the blend.
    EXPECT_TRUE(PixelAtCanvas(kBarePart).Near({105, 110, 120}, 3))
        << GetParam().what << PixelAtCanvas(kBarePart);
    button.SetInteractable(true);
    ClickAt(kBarePart);
    EXPECT_EQ(Pokes(), 1) << GetParam().what << ": interactive again";
    EXPECT_EQ(PixelAtCanvas(kBarePart), (Rgb{255, 255, 255}));
}

INSTANTIATE_TEST_SUITE_P(Ways, DisabledButtonTest,
                         testing::Values(DisabledCase{"authored", R"(, "interactable": false)", false},
                                         DisabledCase{"switched off", "", true}),
                         NamedAfterWhat());

TEST_F(ButtonTest, AButtonOnAnInactiveObjectTakesNoClicks) {
    ShowButton();
    h.Get("Canvas/Button").SetActive(false);
    ClickAt(kBarePart);
    EXPECT_EQ(Pokes(), 0);
}

}  // namespace
