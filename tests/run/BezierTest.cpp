/*
 * Tests how Bezier fills a LineRenderer from three scene objects. LoadCurve() builds the scene
 * with a chosen number of steps and runs one frame, after which the points of the line can be
 * read.
 */
#include <gtest/gtest.h>

#include "RunSceneFixture.hpp"
#include "runtime/render/LineRenderer.hpp"

namespace {

class BezierTest : public RunTest {
  protected:
    void LoadCurve(int vertexCount) {
        Load("", R"(,
  {"name": "A", "position": [0, 0]}, {"name": "B", "position": [1, 2]}, {"name": "C", "position": [2, 0]},
  {"name": "Curve", "components": [{"type": "LineRenderer"},
     {"type": "Bezier", "point1": "A", "point2": "B", "point3": "C", "lineRenderer": "Curve", "vertexCount": )" +
                     std::to_string(vertexCount) + "}]}");
        h.Frame();
    }
    rt::LineRenderer& Line() { return h.Get<rt::LineRenderer>("Curve"); }
};

TEST_F(BezierTest, TwelveStepsGiveThirteenPointsEndingOnTheEndPoint) {
    LoadCurve(12);
    ASSERT_EQ(Line().PositionCount(), 13);
    // At the halfway point the middle object, at height 2, counts by half, which puts the apex at
    // height 1.
    EXPECT_EQ(Line().GetPosition(0), (rt::Vec3{0, 0, 0}));
    EXPECT_NEAR(Line().GetPosition(6).y, 1.0f, 1e-5f) << "the curve's apex, halfway";
    EXPECT_NEAR(Line().GetPosition(12).x, 2.0f, 1e-5f);
}

TEST_F(BezierTest, TenStepsLoseTheLastPointToTheSummedRoundingError) {
    LoadCurve(10);
    // Ten steps should give eleven points, but adding 0.1 ten times as a float ends slightly above
    // 1, so the end point is left out.
    EXPECT_EQ(Line().PositionCount(), 10);
}

TEST_F(BezierTest, RedrawsOnlyWhenAPointMoves) {
    LoadCurve(12);
    // Shortens the line by hand as a marker, because any redraw would bring it back to 13 points.
    Line().SetPositionCount(2);
    h.Frame();
    EXPECT_EQ(Line().PositionCount(), 2) << "nothing moved: the line is left alone";
    h.Get("C").transform().SetPosition({4.0f, 0.0f, 0.0f});
    h.Frame();
    ASSERT_EQ(Line().PositionCount(), 13);
    EXPECT_NEAR(Line().GetPosition(12).x, 4.0f, 1e-5f);
}

}  // namespace
