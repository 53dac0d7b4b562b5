#include <gtest/gtest.h>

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

TEST_F(ImageTest, SetColorAndSetSpriteShowInTheNextFrame) {
    Show(CanvasObject(Element("Panel", {100, 200}, {400, 400}, R"("color": [255, 0, 0])")));
    auto& image = h.Get<rt::Image>("Canvas/Panel");
    image.SetSprite(rt::Sprite::Load("test_bordered"));
    image.SetColor(rt::Color::FromBytes(0, 0, 255));
    Draw();
    EXPECT_EQ(image.GetColor(), rt::Color::FromBytes(0, 0, 255));
    EXPECT_EQ(PixelAtCanvas({300, 400}), kBlue) << "white middle, tinted blue";
    EXPECT_EQ(PixelAtCanvas({110, 400}), kBlack) << "red border, tinted blue";
}

TEST_F(ImageTest, TheInterfaceLiesOverTheWorld) {
    Show(
        R"({"name": "Sprite", "components": [{"type": "SpriteRenderer", "sprite": "test_square", "size": [2, 2],
             "sortingOrder": 1000, "color": [0, 0, 255]}]}, )" +
        CanvasObject(Element("Panel", {440, 860}, {100, 100}, R"("color": [255, 0, 0])")));
    EXPECT_EQ(PixelAtCanvas({490, 910}), kRed);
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
    highCanvas.replace(highCanvas.find("\"Canvas\""), 8, "\"High\"");
    std::string lowAgain =
        CanvasObject(Element("Hidden", {900, 900}, {100, 100}, R"("color": [0, 255, 255])"), 5);
    lowAgain.replace(lowAgain.find("\"Canvas\""), 8, "\"Low\"");
    // The highest canvas comes first in the file: order decides, not creation.
    Show(highCanvas + ", " + lowCanvas + ", " + lowAgain);
    EXPECT_EQ(PixelAtCanvas({50, 50}), kBlue) << "child over parent";
    EXPECT_EQ(PixelAtCanvas({450, 450}), (Rgb{0, 255, 0})) << "later sibling over earlier";
    EXPECT_EQ(PixelAtCanvas({200, 200}), kRed);
    EXPECT_EQ(PixelAtCanvas({950, 950}), (Rgb{255, 255, 0})) << "sorting order 10 over 5";
}

TEST_F(ImageTest, AHorizontallyFilledImageShowsOnlyItsLeftPart) {
    Show(CanvasObject(Element("Bar", {100, 100}, {400, 100},
                              R"("sprite": "test_square", "imageType": "Filled", "fillAmount": 0.25)")));
    const Rgb white{255, 255, 255};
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

TEST_F(ImageTest, PreserveAspectFitsThePictureInsideItsRectangle) {
    Show(CanvasObject(
        Element("Icon", {100, 100}, {400, 400}, R"("sprite": "test_bar", "preserveAspect": true)")));
    // A 2:1 picture in a square: full width, half the height, centred.
    EXPECT_EQ(PixelAtCanvas({300, 300}), (Rgb{255, 255, 255}));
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
