#include <gtest/gtest.h>

#include <string>

#include "runtime/core/Log.hpp"
#include "runtime/render/FontLibrary.hpp"
#include "runtime/render/RenderFixture.hpp"
#include "runtime/render/TextCache.hpp"
#include "runtime/ui/Canvas.hpp"
#include "runtime/ui/RectTransform.hpp"
#include "runtime/ui/Text.hpp"

namespace {

// A red label in an 800 x 400 rectangle in the middle of the canvas.
std::string Label(const std::string& fields) {
    return R"({"name": "Label", "components": [{"type": "RectTransform", "sizeDelta": [800, 400]},
               {"type": "Text", "color": [255, 0, 0], "fontSize": 80, )" +
           fields + "}]}";
}

class TextTest : public RenderFixture {
  protected:
    void ShowLabel(const std::string& fields) { Show(CanvasObject(Label(fields))); }
    // Texts are made ahead within a wall-time budget a frame: on a busy machine a frame may end
    // before its queue does. Draws until the queue is empty, for a bounded number of frames.
    void DrawUntilTextsAheadAreMade() {
        const rt::TextCache& texts = render.Target()->Texts();
        for (int frame = 0; frame < 60 && texts.WarmingCount() > 0; ++frame)
            Draw();
    }
    rt::PixelRect LabelRect() const { return h.Get<rt::RectTransform>("Canvas/Label").ScreenRect(); }
    ColourArea Everywhere(const Rgb& colour) const { return FindColour(colour, {0, 0, 540, 960}); }
};

TEST_F(TextTest, DrawsItsTextInItsColourInsideItsRectangle) {
    ShowLabel(R"("text": "Skorrwind", "alignment": "MiddleCenter")");
    const ColourArea red = Everywhere(kRed);
    const rt::PixelRect rect = LabelRect();
    ASSERT_GT(red.count, 300);
    EXPECT_GE(red.left, rect.x);
    EXPECT_LE(red.right, rect.x + rect.w);
    // 80 canvas units are 40 pixels here: capitals are most of that tall.
    EXPECT_GT(red.bottom - red.top, 25);
    EXPECT_LT(red.bottom - red.top, 50);
    EXPECT_NEAR((red.left + red.right) / 2.0f, rect.x + rect.w / 2, 6);
    EXPECT_NEAR((red.top + red.bottom) / 2.0f, rect.y + rect.h / 2, 8);
}

struct AlignCase {
    const char* alignment;
    int column;  // 0 left, 1 centre, 2 right
    int row;     // 0 top, 1 middle, 2 bottom
};

class TextAlignmentTest : public TextTest, public testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignmentTest, PlacesTheBlockByItsAlignment) {
    ShowLabel(std::string(R"("text": "KM", "alignment": ")") + GetParam().alignment + "\"");
    const ColourArea red = Everywhere(kRed);
    const rt::PixelRect rect = LabelRect();
    ASSERT_GT(red.count, 50);
    const float x = (red.left + red.right) / 2.0f, y = (red.top + red.bottom) / 2.0f;
    EXPECT_EQ(static_cast<int>((x - rect.x) / (rect.w / 3)), GetParam().column) << GetParam().alignment;
    EXPECT_EQ(static_cast<int>((y - rect.y) / (rect.h / 3)), GetParam().row) << GetParam().alignment;
}

INSTANTIATE_TEST_SUITE_P(Anchors, TextAlignmentTest,
                         testing::Values(AlignCase{"UpperLeft", 0, 0}, AlignCase{"MiddleCenter", 1, 1},
                                         AlignCase{"LowerRight", 2, 2}, AlignCase{"UpperRight", 2, 0},
                                         AlignCase{"MiddleLeft", 0, 1}),
                         [](const auto& info) { return std::string(info.param.alignment); });

TEST_F(TextTest, LongTextWrapsAtTheRectanglesWidthUnlessWrappingIsOff) {
    const std::string text = R"("text": "Drag the rocket and swing the weight into the meteors")";
    ShowLabel(text);
    const ColourArea wrapped = Everywhere(kRed);
    const rt::PixelRect rect = LabelRect();
    EXPECT_LE(wrapped.right - wrapped.left, rect.w);
    EXPECT_GT(wrapped.bottom - wrapped.top, 2 * 40) << "three lines or more";
    ShowLabel(text + R"(, "wrap": false)");
    const ColourArea line = Everywhere(kRed);
    EXPECT_LT(line.bottom - line.top, 50) << "one line";
}

TEST_F(TextTest, AnOutlineSurroundsTheLettersInItsColour) {
    ShowLabel(R"("text": "Go", "alignment": "MiddleCenter")");
    EXPECT_EQ(Everywhere(kBlue).count, 0);
    ShowLabel(R"("text": "Go", "alignment": "MiddleCenter", "outlineWidth": 8, "outlineColor": [0, 0, 255])");
    const ColourArea outline = Everywhere(kBlue);
    const ColourArea letters = Everywhere(kRed);
    EXPECT_GT(outline.count, 100);
    EXPECT_GT(letters.count, 100) << "the letters stay on top";
    EXPECT_LT(outline.left, letters.left);
    EXPECT_GT(outline.right, letters.right);
}

TEST_F(TextTest, SetTextShowsTheNewTextAndAnEmptyTextNothing) {
    ShowLabel(R"("text": "1")");
    auto& label = h.Get<rt::Text>("Canvas/Label");
    const int narrow = Everywhere(kRed).right - Everywhere(kRed).left;
    label.SetText("12345 KM");
    Draw();
    EXPECT_EQ(label.GetText(), "12345 KM");
    EXPECT_GT(Everywhere(kRed).right - Everywhere(kRed).left, 4 * narrow);
    label.SetText("");
    Draw();
    EXPECT_EQ(Everywhere(kRed).count, 0);
}

// A distance counter changes every frame: old texts must not pile up.
TEST_F(TextTest, TextsNoLongerDrawnAreForgotten) {
    ShowLabel(R"("text": "0 KM")");
    auto& label = h.Get<rt::Text>("Canvas/Label");
    const rt::TextCache& texts = render.Target()->Texts();
    for (int km = 1; km <= 200; ++km) {
        label.SetText(std::to_string(km) + " KM");
        Draw();
    }
    EXPECT_LT(texts.TextureCount(), 150);
    EXPECT_GT(Everywhere(kRed).count, 100) << "the current text is still drawn";
}

// Forgotten texts hand their pixel copies on to new ones, and only those: a counter that has run
// through many values and a label drawn all along show exactly the pixels they showed at the start.
TEST_F(TextTest, TextsMadeInTheCopiesOfForgottenOnesDrawTheirOwnPixels) {
    Show(CanvasObject(Label(R"("text": "77 KM", "alignment": "UpperCenter", "outlineWidth": 6)") + "," +
                      R"({"name": "Fuel", "components": [{"type": "RectTransform", "sizeDelta": [600, 200]},
                          {"type": "Text", "text": "FUEL", "fontSize": 60, "alignment": "LowerCenter",
                           "outlineWidth": 4}]})"));
    const auto picture = [&] {
        const rt::SurfacePtr frame = render.Target()->ReadFrame();
        const auto* bytes = static_cast<const unsigned char*>(frame->pixels);
        return std::string(bytes, bytes + static_cast<size_t>(frame->pitch) * frame->h);
    };
    const std::string atStart = picture();
    auto& counter = h.Get<rt::Text>("Canvas/Label");
    // "77 KM" comes again 60 frames before the end: it is drawn then from the text kept since.
    for (int km = 1; km <= 400; ++km) {
        counter.SetText(km == 340 ? "77 KM" : std::to_string(km * 7 % 1000) + " KM");
        Draw();
    }
    counter.SetText("77 KM");
    Draw();
    EXPECT_TRUE(picture() == atStart) << "a picture drawn from another text's copy";
}

// The labels of a panel hidden at the start are rendered at the end of its scene's first frame,
// and kept however long the panel stays closed (longer than texts not drawn lately are kept):
// opening it renders nothing of its own and shows them.
TEST_F(TextTest, AHiddenPanelsLabelIsRenderedAheadAndKeptUntilThePanelOpens) {
    Show(CanvasObject(R"({"name": "Panel", "active": false, "children": [)" +
                      Label(R"("text": "Workshop", "alignment": "MiddleCenter")") + "]}"));
    const rt::TextCache& texts = render.Target()->Texts();
    DrawUntilTextsAheadAreMade();
    EXPECT_EQ(texts.WarmingCount(), 0);
    EXPECT_EQ(texts.TextureCount(), 1) << "rendered ahead";
    for (int frame = 0; frame < 200; ++frame)
        Draw();
    EXPECT_EQ(texts.TextureCount(), 1) << "still kept, never drawn";
    EXPECT_EQ(Everywhere(kRed).count, 0);
    h.Get("Canvas/Panel").SetActive(true);
    Draw();
    EXPECT_EQ(texts.TextureCount(), 1) << "drawn from the text rendered ahead";
    EXPECT_GT(Everywhere(kRed).count, 300);
}

// A template's copy made ready off-stage (a floating number waiting in the pool) has its text
// rendered ahead, although no canvas holds it yet.
TEST_F(TextTest, ALabelMadeReadyOffstageIsRenderedAhead) {
    Show(CanvasObject("") + "," + R"({"name": "Waiting", "active": false, "children": [)" +
         Label(R"("text": "+25", "alignment": "MiddleCenter")") + "]}");
    const rt::TextCache& texts = render.Target()->Texts();
    EXPECT_EQ(texts.TextureCount(), 0) << "not under a canvas: nothing prepares it";
    h.engine().PrepareOffstage(h.Get("Waiting"));
    EXPECT_EQ(texts.WarmingCount(), 1);
    DrawUntilTextsAheadAreMade();
    EXPECT_EQ(texts.TextureCount(), 1) << "rendered ahead";
}

TEST_F(TextTest, AMissingFontIsReportedAndDrawsNothing) {
    rt::LogCapture log;
    rt::FontLibrary::SetFontPath("/no/such/font.ttf");
    ShowLabel(R"("text": "Skorrwind")");
    rt::FontLibrary::UseDefaultFont();
    EXPECT_EQ(Everywhere(kRed).count, 0);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, rt::LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find("/no/such/font.ttf"), std::string::npos) << log.Lines()[0].text;
}

}  // namespace
