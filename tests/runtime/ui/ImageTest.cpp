/*
 * Draws image elements on a canvas and reads single pixels back to check colour, sprite, fill,
 * slicing, aspect and drawing order. The scene text anchors its rectangles to the bottom-left
 * corner of the canvas, so an element's position and size translate directly into the points to
 * probe. Many of these points sit 10 units to one side of an edge, so a small shift in layout
 * changes the colour found. A change made after loading needs a Draw before the pixels are read
 * again.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

#include "runtime/render/RenderFixture.hpp"
#include "runtime/ui/Canvas.hpp"
#include "runtime/ui/Image.hpp"
#include "runtime/ui/RectTransform.hpp"

namespace {

using ImageTest = RenderFixture;

// An element with its bottom-left corner at `at` (canvas units) and the given size.
std::string Element(const std::string& name, rt::Vec2 at, rt::Vec2 size, const std::string& image,
                    const std::string& children = "") {
    // The image text is pasted after the type entry and its comma, so it must hold at least one
    // field and not begin with a comma. The children text is a comma-separated list of whole
    // objects and may be empty.
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
        "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [)" +
           std::to_string(at.x) + ", " + std::to_string(at.y) + R"(], "sizeDelta": [)" +
           std::to_string(size.x) + ", " + std::to_string(size.y) + R"(]}, {"type": "Image", )" + image +
           R"(}], "children": [)" + children + "]}";
}

TEST_F(ImageTest, APlainImageFillsItsRectangleWithItsColour) {
    Show(CanvasObject(Element("Panel", {100, 200}, {400, 300}, R"("color": [255, 0, 0])")));
    EXPECT_EQ(PixelAtCanvas({110, 210}), kRed);
    EXPECT_EQ(PixelAtCanvas({490, 490}), kRed);
    EXPECT_EQ(PixelAtCanvas({90, 300}), kBackground);
    EXPECT_EQ(PixelAtCanvas({300, 510}), kBackground);
}

// The pictures of a panel hidden at the start, plain and sliced, are rasterised ahead as its
// scene is first drawn: opening the panel later makes no raster of its own and shows them.
TEST_F(ImageTest, AHiddenPanelsPicturesAreRasterisedAheadAndShownWhenItOpens) {
    Show(CanvasObject(R"({"name": "Menu", "active": false, "components": [{"type": "RectTransform",
        "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}], "children": [)" +
                      Element("Picture", {100, 200}, {300, 300}, R"("sprite": "test_bordered")") + "," +
                      Element("Frame", {500, 200}, {300, 300},
                              R"("sprite": "test_bordered", "imageType": "Sliced", "sliceBorder": 20)") +
                      "]}"));
    rt::SpriteCache& cache = render.Target()->Sprites();
    const int madeAhead = cache.TextureCount();
    EXPECT_EQ(madeAhead, 2) << "one raster for each way the picture is drawn";
    h.Get("Canvas/Menu").SetActive(true);
    Draw();
    EXPECT_EQ(cache.TextureCount(), madeAhead) << "drawn from the rasters made ahead";
    EXPECT_EQ(PixelAtCanvas({250, 350}), (Rgb{255, 255, 255})) << "the plain picture's middle";
    // Stretched from 100 to 300 units, the 20-pixel border grows to 60, so 10 units in is well
    // inside it. The sliced frame keeps its 20 units and is probed 5 units in.
    EXPECT_EQ(PixelAtCanvas({110, 350}), kRed) << "its border";
    EXPECT_EQ(PixelAtCanvas({505, 350}), kRed) << "the sliced frame's border";
    EXPECT_EQ(PixelAtCanvas({650, 350}), (Rgb{255, 255, 255})) << "the sliced frame's middle";
}

TEST_F(ImageTest, SetColorAndSetSpriteShowInTheNextFrame) {
    Show(CanvasObject(Element("Panel", {100, 200}, {400, 400}, R"("color": [255, 0, 0])")));
    auto& image = h.Get<rt::Image>("Canvas/Panel");
    image.SetSprite(rt::Sprite::Load("test_bordered"));
    image.SetColor(rt::Color::FromBytes(0, 0, 255));
    Draw();
    EXPECT_EQ(image.GetColor(), rt::Color::FromBytes(0, 0, 255));
    // The tint multiplies each channel: white keeps only its blue, and (255, 0, 0) times (0, 0,
    // 255) leaves nothing.
    EXPECT_EQ(PixelAtCanvas({300, 400}), kBlue) << "white middle, tinted blue";
    EXPECT_EQ(PixelAtCanvas({110, 400}), kBlack) << "red border, tinted blue";
}

TEST_F(ImageTest, TheInterfaceLiesOverTheWorld) {
    Show(
        R"({"name": "Sprite", "components": [{"type": "SpriteRenderer", "sprite": "test_square", "size": [2, 2],
             "sortingOrder": 1000, "color": [0, 0, 255]}]}, )" +
        CanvasObject(Element("Panel", {440, 860}, {100, 100}, R"("color": [255, 0, 0])")));
    EXPECT_EQ(PixelAtCanvas({490, 910}), kRed);
    // The 2 x 2 sprite reaches 1 unit from the world's origin, so this point near its corner shows
    // that the sprite was drawn and is only covered where the panel lies.
    EXPECT_EQ(PixelAtWorld({0.9f, 0.9f}), kBlue);
}

TEST_F(ImageTest, ChildrenAndLaterSiblingsDrawOnTopAndHigherCanvasesOverLowerOnes) {
    const std::string lowCanvas =
        CanvasObject(Element("Under", {0, 0}, {500, 500}, R"("color": [255, 0, 0])",
                             Element("Child", {0, 0}, {100, 100}, R"("color": [0, 0, 255])")) +
                         ", " + Element("Over", {400, 400}, {200, 200}, R"("color": [0, 255, 0])"),
                     5);
    std::string highCanvas =
        CanvasObject(Element("Top", {900, 900}, {100, 100}, R"("color": [255, 255, 0])"), 10);
    // Gives this canvas object a name of its own, as the others are built by the same helper. 8 is
    // the length of the name with its quotes; if the name were not found, replace would throw
    // instead of leaving the scene unchanged.
    highCanvas.replace(highCanvas.find("\"Canvas\""), 8, "\"High\"");
    std::string lowAgain =
        CanvasObject(Element("Hidden", {900, 900}, {100, 100}, R"("color": [0, 255, 255])"), 5);
    lowAgain.replace(lowAgain.find("\"Canvas\""), 8, "\"Low\"");
    // The highest canvas comes first in the file: order decides, not creation.
    Show(highCanvas + ", " + lowCanvas + ", " + lowAgain);
    EXPECT_EQ(PixelAtCanvas({50, 50}), kBlue) << "child over parent";
    EXPECT_EQ(PixelAtCanvas({450, 450}), (Rgb{0, 255, 0})) << "later sibling over earlier";
    EXPECT_EQ(PixelAtCanvas({200, 200}), kRed);
    // The cyan element covers the same point and comes last in the scene, so file order alone
    // would show cyan here.
    EXPECT_EQ(PixelAtCanvas({950, 950}), (Rgb{255, 255, 0})) << "sorting order 10 over 5";
}

TEST_F(ImageTest, AHorizontallyFilledImageShowsOnlyItsLeftPart) {
    Show(CanvasObject(Element("Bar", {100, 100}, {400, 100},
                              R"("sprite": "test_square", "imageType": "Filled", "fillAmount": 0.25)")));
    const Rgb white{255, 255, 255};
    // A quarter of the 400 units ends the visible part at x = 200, between the probes at 190 and
    // 210.
    EXPECT_EQ(PixelAtCanvas({110, 150}), white);
    EXPECT_EQ(PixelAtCanvas({190, 150}), white);
    EXPECT_EQ(PixelAtCanvas({210, 150}), kBackground);
    h.Get<rt::Image>("Canvas/Bar").fillAmount = 0.0f;
    Draw();
    EXPECT_EQ(PixelAtCanvas({110, 150}), kBackground);
}

struct SliceCase {
    const char* what;
    const char* image;
    Rgb thirtyUnitsIn;  // colour 30 canvas units inside the left edge
};

class ImageSliceTest : public RenderFixture, public testing::WithParamInterface<SliceCase> {};

// A 100 x 100 picture with a 20-pixel red border drawn 600 x 200: sliced, the border keeps its
// 20 units; stretched, it grows six times as wide.
TEST_P(ImageSliceTest, SlicedCornersKeepTheirSizeWhileSimpleStretches) {
    Show(CanvasObject(Element("Panel", {100, 100}, {600, 200}, GetParam().image)));
    EXPECT_EQ(PixelAtCanvas({110, 200}), kRed) << GetParam().what;
    // 30 units in is past the 20-unit border when sliced, but still inside the stretched one,
    // which is 20 * 6 = 120 units wide.
    EXPECT_EQ(PixelAtCanvas({130, 200}), GetParam().thirtyUnitsIn) << GetParam().what;
    EXPECT_EQ(PixelAtCanvas({400, 200}), (Rgb{255, 255, 255})) << GetParam().what;
    EXPECT_EQ(PixelAtCanvas({400, 110}), kRed) << GetParam().what << ": bottom border";
}

INSTANTIATE_TEST_SUITE_P(
    Types, ImageSliceTest,
    testing::Values(SliceCase{"sliced",
                              R"("sprite": "test_bordered", "imageType": "Sliced", "sliceBorder": 20)",
                              {255, 255, 255}},
                    SliceCase{"simple", R"("sprite": "test_bordered")", {255, 0, 0}}),
    NamedAfterWhat());

// A half-transparent red sliced picture over the background, at sizes and places that fall between
// pixels: the nine pieces must meet exactly, each pixel of the picture covered once. A gap between
// two pieces shows the background, an overlap blends the red twice.
struct SliceSeamCase {
    const char* what;
    int screenWidth, screenHeight;
    rt::Vec2 at, size;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of the struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const SliceSeamCase& c, std::ostream* out) {
    *out << c.what;
}

class ImageSliceSeamTest : public RenderFixture, public testing::WithParamInterface<SliceSeamCase> {};

TEST_P(ImageSliceSeamTest, TheSlicesMeetWithoutGapOrOverlap) {
    const SliceSeamCase& c = GetParam();
    UseScreen(c.screenWidth, c.screenHeight);
    // The border of 20.3 puts the inner seams between pixels even when the outer edges are on
    // whole ones: at half scale it is 10.15 pixels. Over the background's red of 10, one coat
    // gives a red of about 133 and two coats about 194.
    Show(CanvasObject(Element("Panel", c.at, c.size,
                              R"("sprite": "test_square", "imageType": "Sliced", "sliceBorder": 20.3,
                                 "color": [255, 0, 0, 128])")));
    const rt::Vec2 lowerLeft = rt::Canvas::CanvasToScreen(c.at);
    const rt::Vec2 upperRight = rt::Canvas::CanvasToScreen(c.at + c.size);
    // One pixel in from each edge, where the picture's own edge may be partly covered.
    const int left = static_cast<int>(lowerLeft.x) + 1, right = static_cast<int>(upperRight.x) - 1;
    // Screen y grows downwards, so the upper edge has the smaller value. In the first placement
    // the checked area is x 51 to 349 and y 661 to 859.
    const int top = static_cast<int>(upperRight.y) + 1, bottom = static_cast<int>(lowerLeft.y) - 1;
    const Rgb inside = PixelAt({(left + right) / 2.0f, (top + bottom) / 2.0f});
    // Without this, a picture that was never drawn would pass, since all the pixels would match
    // the background.
    ASSERT_NE(inside, kBackground);
    std::ostringstream off;
    // Adding 0.5 samples the middle of the pixel. Misses are gathered in one string, so a failure
    // lists all of them at once.
    const auto check = [&](int x, int y) {
        if (PixelAt({x + 0.5f, y + 0.5f}) != inside) off << " " << x << "," << y;
    };
    // These rows run through the top, middle and bottom pieces and so cross the upright seams in
    // each band; the columns below do the same for the level seams.
    for (const int y : {top, top + 5, (top + bottom) / 2, bottom - 5, bottom})
        for (int x = left; x <= right; ++x)
            check(x, y);
    for (const int x : {left, left + 5, (left + right) / 2, right - 5, right})
        for (int y = top; y <= bottom; ++y)
            check(x, y);
    EXPECT_EQ(off.str(), "") << "pixels not covered exactly once";
}

INSTANTIATE_TEST_SUITE_P(
    Placements, ImageSliceSeamTest,
    testing::Values(SliceSeamCase{"whole pixels", 540, 960, {100, 200}, {600, 400}},
                    SliceSeamCase{"between pixels", 540, 960, {101.3f, 203.7f}, {611.1f, 407.9f}},
                    SliceSeamCase{"odd screen", 613, 1090, {97.7f, 301.1f}, {513.3f, 333.3f}},
                    SliceSeamCase{"large screen", 1179, 2096, {33.3f, 99.9f}, {1001.7f, 777.7f}}),
    NamedAfterWhat());

TEST_F(ImageTest, PreserveAspectFitsThePictureInsideItsRectangle) {
    Show(CanvasObject(
        Element("Icon", {100, 100}, {400, 400}, R"("sprite": "test_bar", "preserveAspect": true)")));
    // A 2:1 picture in a square: full width, half the height, centred.
    EXPECT_EQ(PixelAtCanvas({300, 300}), (Rgb{255, 255, 255}));
    // The picture is 400 x 200, centred in y 100 to 500, so it covers y 200 to 400. This probe and
    // the next two lie 10 units to either side of those edges.
    EXPECT_EQ(PixelAtCanvas({110, 210}), (Rgb{255, 255, 255}));
    EXPECT_EQ(PixelAtCanvas({300, 190}), kBackground);
    EXPECT_EQ(PixelAtCanvas({300, 410}), kBackground);
}

TEST_F(ImageTest, AnImageWithoutARectangleGetsTheDefaultOne) {
    Show(CanvasObject(R"({"name": "Bare", "components": [{"type": "Image", "color": [255, 0, 0]}]})"));
    ASSERT_NE(h.Get("Canvas/Bare").GetComponent<rt::RectTransform>(), nullptr);
    EXPECT_EQ(PixelAtCanvas({540, 960}), kRed);
    EXPECT_EQ(PixelAtCanvas({540, 1030}), kBackground);
}

}  // namespace
