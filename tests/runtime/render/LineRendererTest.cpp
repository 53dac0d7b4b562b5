/*
 * Draws lines with a LineRenderer and reads single pixels just inside and just outside the
 * expected shape, to pin down its width, ends, joins and coordinate space. Points come either from
 * the scene's JSON or from calls on the component, which need a Draw before the pixels are read.
 */
#include <gtest/gtest.h>

#include <vector>

#include "runtime/render/LineRenderer.hpp"
#include "runtime/render/RenderFixture.hpp"

namespace {

using LineRendererTest = RenderFixture;

constexpr const char* kLine = R"({"name": "Line", "components": [{"type": "LineRenderer", "width": 0.6,
                                  "color": [255, 0, 0]}]})";

TEST_F(LineRendererTest, DrawsAThickLineThroughItsPointsOnly) {
    Show(kLine);
    auto& line = h.Get<rt::LineRenderer>("Line");
    line.SetPositionCount(2);
    line.SetPosition(0, {-2, 1});
    line.SetPosition(1, {2, 1});
    Draw();
    EXPECT_EQ(PixelAtWorld({0, 1}), kRed);
    EXPECT_EQ(PixelAtWorld({-1.9f, 1.25f}), kRed) << "within half the width";
    EXPECT_EQ(PixelAtWorld({0, 1.4f}), kBackground) << "beyond half the width";
    // Only 0.2 past the end, less than half the width of 0.6, so a rounded end would colour this
    // point: ends are cut flat.
    EXPECT_EQ(PixelAtWorld({2.2f, 1}), kBackground) << "past the end";
}

// A bend is filled on its outer side: without a rounded join the corner would show a notch.
TEST_F(LineRendererTest, RoundsTheJoinsWhereTheLineBends) {
    Show(kLine);
    const std::vector<rt::Vec3> bend = {{-2, 0}, {0, 0}, {0, 2}};
    h.Get<rt::LineRenderer>("Line").SetPositions(bend);
    Draw();
    EXPECT_EQ(h.Get<rt::LineRenderer>("Line").PositionCount(), 3);
    // About 0.25 from the corner, within the 0.3 radius, yet beside neither segment, so only the
    // join can fill it.
    EXPECT_EQ(PixelAtWorld({0.18f, -0.18f}), kRed) << "outer side of the bend";
    EXPECT_EQ(PixelAtWorld({0.3f, -0.3f}), kBackground) << "beyond the rounding";
    EXPECT_EQ(PixelAtWorld({0, 1.9f}), kRed);
}

TEST_F(LineRendererTest, PointsFollowTheObjectWhenNotInWorldSpace) {
    Show(R"({"name": "Line", "position": [1, -2], "components": [{"type": "LineRenderer", "width": 0.4,
             "color": [0, 0, 255], "useWorldSpace": false, "positions": [[0, 0], [0, 3]]}]})");
    // The object at (1, -2) shifts the points to (1, -2) and (1, 1), and this one lies between
    // them.
    EXPECT_EQ(PixelAtWorld({1, -1}), kBlue);
    EXPECT_EQ(PixelAtWorld({0, -1}), kBackground) << "where the points would be in world space";
}

TEST_F(LineRendererTest, FewerThanTwoPointsDrawNothing) {
    Show(kLine);
    auto& line = h.Get<rt::LineRenderer>("Line");
    line.SetPositionCount(1);
    Draw();
    EXPECT_EQ(PixelAtWorld({0, 0}), kBackground);
    // With a count of 1 the only valid index is 0; setting a point does not lengthen the line.
    EXPECT_THROW(line.SetPosition(1, {1, 1}), std::out_of_range);
}

}  // namespace
