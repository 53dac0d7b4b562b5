/*
 * Checks where UI elements land, first in canvas units and then in world units. Both suites build
 * a scene from JSON, look the element up by its path and compare its computed rectangle or corners
 * with numbers worked out by hand. The first varies anchors, pivots, offsets, parents and scale on
 * a canvas of 1080 x 1920 units with y pointing up. The second varies the window's shape and the
 * camera's position, because world corners depend on both.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <string>

#include "runtime/render/Camera.hpp"
#include "runtime/render/RenderFixture.hpp"
#include "runtime/ui/RectTransform.hpp"

namespace {

struct LayoutCase {
    const char* what;
    // JSON of one or more whole objects, pasted into the canvas's list of children.
    const char* children;  // under the canvas
    const char* path;      // of the element measured
    // Canvas units from the canvas's bottom-left corner, for nested elements too: C under P is not
    // measured from P.
    rt::UiRect expected;
};

class RectLayoutTest : public RenderFixture, public testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayoutTest, LaysTheElementOutInsideItsParent) {
    const LayoutCase& c = GetParam();
    Show(CanvasObject(c.children));
    const rt::UiRect r = h.Get<rt::RectTransform>(c.path).Rect();
    EXPECT_NEAR(r.min.x, c.expected.min.x, 1e-3f) << c.what;
    EXPECT_NEAR(r.min.y, c.expected.min.y, 1e-3f) << c.what;
    EXPECT_NEAR(r.max.x, c.expected.max.x, 1e-3f) << c.what;
    EXPECT_NEAR(r.max.y, c.expected.max.y, 1e-3f) << c.what;
}

// An anchor is a fraction of the parent's size, anchoredPosition moves the pivot away from it, and
// sizeDelta is added to the span between the anchors. The strip's anchors span 1080 x 0, so [0,
// 80] makes it 1080 x 80, raised to y 50 to 130. With the margin, 1080 - 100 leaves 980, which the
// default middle pivot centres at 50 to 1030. Under the scaled parent, C would span 590 to 640 in
// x; halving its distance from P's pivot at 540 gives 565 to 590.
INSTANTIATE_TEST_SUITE_P(
    Layouts, RectLayoutTest,
    testing::Values(
        LayoutCase{"defaults: 100 x 100 in the middle",
                   R"({"name": "E", "components": [{"type": "RectTransform"}]})",
                   "Canvas/E",
                   {{490, 910}, {590, 1010}}},
        LayoutCase{
            "bottom-left corner, moved in",
            R"({"name": "E", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
                       "pivot": [0, 0], "anchoredPosition": [10, 20], "sizeDelta": [200, 100]}]})",
            "Canvas/E",
            {{10, 20}, {210, 120}}},
        LayoutCase{
            "top-right corner, pivot at its own top right",
            R"({"name": "E", "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
                       "pivot": [1, 1], "anchoredPosition": [-30, -40], "sizeDelta": [100, 50]}]})",
            "Canvas/E",
            {{950, 1830}, {1050, 1880}}},
        LayoutCase{
            "stretched over the canvas with a margin",
            R"({"name": "E", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                       "sizeDelta": [-100, -200]}]})",
            "Canvas/E",
            {{50, 100}, {1030, 1820}}},
        LayoutCase{
            "a strip along the bottom",
            R"({"name": "E", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0],
                       "pivot": [0.5, 0], "anchoredPosition": [0, 50], "sizeDelta": [0, 80]}]})",
            "Canvas/E",
            {{0, 50}, {1080, 130}}},
        LayoutCase{
            "a child hangs from the middle of the top edge of its parent",
            R"({"name": "P", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
                       "pivot": [0, 0], "anchoredPosition": [100, 200], "sizeDelta": [200, 100]}],
                       "children": [{"name": "C", "components": [{"type": "RectTransform", "anchorMin": [0.5, 1],
                       "anchorMax": [0.5, 1], "pivot": [0.5, 1], "sizeDelta": [50, 20]}]}]})",
            "Canvas/P/C",
            {{175, 280}, {225, 300}}},
        LayoutCase{
            "the scale of a parent shrinks its children about its pivot",
            R"({"name": "P", "scale": [0.5, 0.5], "components": [{"type": "RectTransform", "sizeDelta": [200, 200]}],
                       "children": [{"name": "C", "components": [{"type": "RectTransform", "anchorMin": [1, 1],
                       "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [50, 50]}]}]})",
            "Canvas/P/C",
            {{565, 985}, {590, 1010}}}),
    NamedAfterWhat());

// Window size in pixels and camera position in world units; the expected corners are computed from
// these in the test.
struct CornersCase {
    const char* what;
    int width;
    int height;
    rt::Vec2 cameraAt;
};

class WorldCornersTest : public RenderFixture, public testing::WithParamInterface<CornersCase> {};

// The canvas is laid out over the whole screen, so its corners are the screen's through the
// camera, and an element anchored to a corner keeps its size in world units there.
TEST_P(WorldCornersTest, CornersAreInWorldUnitsThroughTheCamera) {
    const CornersCase& c = GetParam();
    UseScreen(c.width, c.height);
    // The scene is written out here so that the camera's position can come from the case. "All"
    // stretches over the whole canvas, while "Small" hangs by its own bottom-right corner from the
    // canvas's.
    h.LoadScene(R"({"objects": [{"name": "Camera", "position": [)" + std::to_string(c.cameraAt.x) + ", " +
                std::to_string(c.cameraAt.y) + R"(], "components": [{"type": "Camera"}]}, )" +
                CanvasObject(R"({"name": "All", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
                                 "anchorMax": [1, 1], "sizeDelta": [0, 0]}]},
                                {"name": "Small", "components": [{"type": "RectTransform", "anchorMin": [1, 0],
                                 "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [270, 480]}]})") +
                "]}");
    // GetWorldCorners fills an array the caller provides, which needs room for four corners.
    rt::Vec3 all[4], small[4];
    h.Get<rt::RectTransform>("Canvas/All").GetWorldCorners(all);
    h.Get<rt::RectTransform>("Canvas/Small").GetWorldCorners(small);
    // The screen's half width and half height in world units: the view's 3.6 and 6.4 and the strips
    // beside it.
    const float halfWidth = 6.4f * static_cast<float>(c.width) /
                            std::min(static_cast<float>(c.height), static_cast<float>(c.width) * 16 / 9);
    // Pixels are square, so the height follows from the width by the window's shape: 1200 x 960
    // gives 8 * 960 / 1200 = 6.4, and 540 x 1500 gives 3.6 * 1500 / 540 = 10.
    const float halfHeight = halfWidth * static_cast<float>(c.height) / static_cast<float>(c.width);
    // The order is part of what is tested: bottom-left, top-left, top-right, bottom-right.
    const rt::Vec2 expectedAll[4] = {{-halfWidth, -halfHeight},
                                     {-halfWidth, halfHeight},
                                     {halfWidth, halfHeight},
                                     {halfWidth, -halfHeight}};
    // A quarter of the view's width and of its height, in the screen's bottom-right corner.
    const rt::Vec2 expectedSmall[4] = {{halfWidth - 1.8f, -halfHeight},
                                       {halfWidth - 1.8f, -halfHeight + 3.2f},
                                       {halfWidth, -halfHeight + 3.2f},
                                       {halfWidth, -halfHeight}};
    // The camera's position is added to each corner, as the expected values above are relative to
    // the middle of the view.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(all[i].x, c.cameraAt.x + expectedAll[i].x, 1e-3f) << c.what << " corner " << i;
        EXPECT_NEAR(all[i].y, c.cameraAt.y + expectedAll[i].y, 1e-3f) << c.what << " corner " << i;
        EXPECT_NEAR(small[i].x, c.cameraAt.x + expectedSmall[i].x, 1e-3f) << c.what << " corner " << i;
        EXPECT_NEAR(small[i].y, c.cameraAt.y + expectedSmall[i].y, 1e-3f) << c.what << " corner " << i;
    }
}

// Half sizes come out as 3.6 x 6.4, 8 x 6.4 and 3.6 x 10, so the view fits exactly, leaves strips
// at the sides, or leaves strips above and below. With the camera at (2, -30) the last screen
// spans x -1.6 to 5.6 and y -40 to -20.
INSTANTIATE_TEST_SUITE_P(Windows, WorldCornersTest,
                         testing::Values(CornersCase{"default window", 540, 960, {0, 0}},
                                         CornersCase{"wide window", 1200, 960, {0, 0}},
                                         CornersCase{"tall window, moved camera", 540, 1500, {2, -30}}),
                         NamedAfterWhat());

}  // namespace
