/*
 * Checks a slider from pointer input through to its events and its drawing. Each test builds its
 * scene from JSON text, moves the pointer or sets the value in code, and then compares the
 * recorded values, the final value or pixels of the drawn frame. ShowSlider has to come first,
 * because it fills the slider pointer and starts the recording that the assertions read. Pointer
 * and pixel positions both come from AlongTrack, so input and drawing are measured on the same
 * scale.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/core/Probe.hpp"
#include "runtime/render/RenderFixture.hpp"
#include "runtime/ui/Slider.hpp"

namespace {

// A slider from 0 to 10 across canvas x 240..840 (y 940..980), value 2: grey track, red fill,
// blue 40-unit handle; every change pokes the hub.
std::string SliderScene(const std::string& sliderFields) {
    // The extra fields are spliced in just before the Slider component's closing brace, so a
    // non-empty argument has to start with a comma.
    return R"({"name": "Slider", "components": [{"type": "RectTransform", "sizeDelta": [600, 40]},
               {"type": "Slider", "minValue": 0, "maxValue": 10, "value": 2, "fillRect": "Canvas/Slider/FillArea/Fill",
                "handleRect": "Canvas/Slider/HandleArea/Handle", "onValueChanged": ["Hub:Probe.Poke"])" +
           sliderFields + R"(}],
      "children": [
        {"name": "Track", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
           "sizeDelta": [0, 0]}, {"type": "Image", "color": [128, 128, 128]}]},
        {"name": "FillArea", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
           "sizeDelta": [0, 0]}],
         "children": [{"name": "Fill", "components": [{"type": "RectTransform", "sizeDelta": [0, 0]},
           {"type": "Image", "color": [255, 0, 0]}]}]},
        {"name": "HandleArea", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
           "sizeDelta": [0, 0]}],
         "children": [{"name": "Handle", "components": [{"type": "RectTransform", "sizeDelta": [40, 0]},
           {"type": "Image", "color": [0, 0, 255]}]}]}]})";
}

// Gives the canvas point at a fraction of the track's width: 0.25 gives x 240 + 150 = 390.
// Fractions above 1 are not clamped and land right of the track: 1.4 gives x 1080.
rt::Vec2 AlongTrack(float fraction) {
    return {240 + 600 * fraction, 960};
}

class SliderTest : public RenderFixture {
  protected:
    void ShowSlider(const std::string& sliderFields = "") {
        Show(CanvasObject(SliderScene(sliderFields)) +
             R"(, {"name": "Hub", "components": [{"type": "Probe"}]})");
        slider = &h.Get<rt::Slider>("Canvas/Slider");
        // The listener is added after the scene is shown and the journal is emptied last, so
        // nothing raised while the scene was built counts in either record.
        slider->onValueChanged.Add([this](float v) { values.push_back(v); });
        Probe::Journal().clear();
    }
    rt::Slider* slider = nullptr;
    std::vector<float> values;
};

TEST_F(SliderTest, PressingAndDraggingMoveTheValueToThePointerAndRaiseValueChanged) {
    ShowSlider();
    PressAt(AlongTrack(0.25f));
    MoveTo(AlongTrack(0.75f));
    MoveTo(AlongTrack(1.4f));
    MoveTo({AlongTrack(1.2f).x, 1500});  // off the slider: the drag stays with it
    ReleaseAt({AlongTrack(1.2f).x, 1500});
    // The range is 0 to 10, so 0.25 gives 2.5 and 0.75 gives 7.5, while 1.4 is held at 10. The
    // moves to 1.2 add nothing because the value is 10 already.
    EXPECT_EQ(values, (std::vector<float>{2.5f, 7.5f, 10.0f})) << "no event when the value stays at the end";
    EXPECT_FLOAT_EQ(slider->Value(), 10.0f);
    EXPECT_EQ(std::count(Probe::Journal().begin(), Probe::Journal().end(), "probe:Poke"), 3)
        << "wired in the scene";
}

TEST_F(SliderTest, DraggingTheHandleDragsTheSlider) {
    ShowSlider();
    PressAt(AlongTrack(0.2f));  // the handle sits at the value 2
    MoveTo(AlongTrack(0.5f));
    EXPECT_FLOAT_EQ(slider->Value(), 5.0f);
}

TEST_F(SliderTest, TheFillAndTheHandleShowTheValue) {
    ShowSlider();
    slider->SetValue(7.5f);
    Draw();
    // At 7.5 the handle's centre is at x 690 and it covers 670 to 710. The point at 0.70 is x 660,
    // just left of it and still on the fill; 0.85 is x 750, where only the track is left.
    EXPECT_EQ(PixelAtCanvas(AlongTrack(0.05f)), kRed);
    EXPECT_EQ(PixelAtCanvas(AlongTrack(0.70f)), kRed);
    EXPECT_EQ(PixelAtCanvas(AlongTrack(0.75f)), kBlue);
    EXPECT_EQ(PixelAtCanvas(AlongTrack(0.85f)), (Rgb{128, 128, 128}));
    slider->maxValue = 15.0f;  // the range changed directly: half way now
    Draw();
    // 7.5 of 15 puts the handle's centre at x 540. The point at 0.6 is x 600, past the handle's
    // right edge at 560, so the track shows again where the fill was before.
    EXPECT_EQ(PixelAtCanvas(AlongTrack(0.5f)), kBlue);
    EXPECT_EQ(PixelAtCanvas(AlongTrack(0.6f)), (Rgb{128, 128, 128}));
}

TEST_F(SliderTest, SetValueClampsAndNotifiesOnlyChanges) {
    ShowSlider();
    slider->SetValue(4.0f);
    slider->SetValue(4.0f);
    slider->SetValue(-3.0f);
    slider->SetValue(25.0f);
    slider->SetValueWithoutNotify(6.0f);
    // The second 4 raises nothing, -3 is held at 0 and 25 at 10. The 6 set without notifying shows
    // up only in the final value.
    EXPECT_EQ(values, (std::vector<float>{4.0f, 0.0f, 10.0f}));
    EXPECT_FLOAT_EQ(slider->Value(), 6.0f);
}

TEST_F(SliderTest, WholeNumbersRoundThePointersValue) {
    ShowSlider(R"(, "wholeNumbers": true)");
    // 0.26 of the range is 2.6, which rounds to 3. Cutting off the fraction would give 2, the
    // starting value, and so no event.
    PressAt(AlongTrack(0.26f));
    EXPECT_EQ(values, (std::vector<float>{3.0f}));
}

TEST_F(SliderTest, ANonInteractiveSliderIgnoresThePointer) {
    ShowSlider(R"(, "interactable": false)");
    PressAt(AlongTrack(0.5f));
    MoveTo(AlongTrack(0.9f));
    ReleaseAt(AlongTrack(0.9f));
    EXPECT_TRUE(values.empty());
    EXPECT_FLOAT_EQ(slider->Value(), 2.0f);
}

}  // namespace
