/*
 * Runs the rope component in a scene with a handle above and a kinematic weight below. The clock
 * is set so that one frame is one physics step, which lets a test compare positions step by step.
 * Tests load the rope with the fields they need, run a frame to set it up, then move the handle
 * and look at the points, the drawn line and the weight. Gravity or shared corrections are
 * switched off where they would blur the rule being checked.
 */
#include <gtest/gtest.h>

#include "RunSceneFixture.hpp"
#include "run/Rope.hpp"
#include "runtime/physics/Rigidbody2D.hpp"
#include "runtime/render/LineRenderer.hpp"

namespace {

constexpr float kStep = rt::Time::kFixedDeltaTime;

class RopeTest : public RunTest {
  protected:
    // The fields go inside the Rope component after its last entry, so a non-empty text must begin
    // with a comma.
    void LoadRope(const std::string& ropeFields) {
        Load("", R"(,
  {"name": "Handle", "position": [1, 2]},
  {"name": "Rope", "components": [{"type": "LineRenderer"},
     {"type": "Rope", "ropeHandle": "Handle", "weight": "Weight")" +
                     ropeFields + R"(}]},
  {"name": "Weight", "tag": "weight", "components": [
     {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0},
     {"type": "CircleCollider2D", "radius": 0.26}]})");
        h.clock().Set(kStep);
    }
    Rope& TheRope() { return h.Get<Rope>("Rope"); }
    rt::Rigidbody2D& Weight() { return h.Get<rt::Rigidbody2D>("Weight"); }
    rt::GameObject& Handle() { return h.Get("Handle"); }
};

TEST_F(RopeTest, HangsStraightDownFromTheHandleWithTheWeightOnItsLastPoint) {
    LoadRope("");
    h.Frame();
    const auto& points = TheRope().Segments();
    ASSERT_EQ(points.size(), 35u);
    // After set-up and one step the rope has barely moved: gravity is a nudge of 1.5 * 0.02.
    for (int i = 0; i < 35; ++i) {
        EXPECT_NEAR(points[i].posNow.x, 1.0f, 1e-4f) << i;
        // 35 points span 34 gaps of 0.25, which puts the last one 8.5 below the handle, at y =
        // -6.5.
        EXPECT_NEAR(points[i].posNow.y, 2.0f - 0.25f * i, 0.05f) << i;
    }
    EXPECT_EQ(points[0].posNow, (rt::Vec2{1.0f, 2.0f}));
    auto& line = h.Get<rt::LineRenderer>("Rope");
    ASSERT_EQ(line.PositionCount(), 35);
    EXPECT_EQ(line.GetPosition(34), rt::Vec3(points[34].posNow));
}

TEST_F(RopeTest, AStillRopeWithoutGravityStaysPutAndGivesTheWeightNoSpeed) {
    LoadRope(R"(, "yGravity": 0)");
    h.Frames(30);
    const auto& points = TheRope().Segments();
    for (int i = 0; i < 35; ++i)
        EXPECT_EQ(points[i].posNow, (rt::Vec2{1.0f, 2.0f - 0.25f * static_cast<float>(i)})) << i;
    EXPECT_EQ(Weight().Velocity(), (rt::Vec2{0.0f, 0.0f}));
    EXPECT_NEAR(Weight().Position().y, 2.0f - 0.25f * 34, 1e-4f);
}

// With errorAdjust 0 only the pinned first pair corrects, which isolates its rule.
TEST_F(RopeTest, AHandleJumpPinsPointZeroAndPullsPointOneToExactlyOneSegment) {
    LoadRope(R"(, "yGravity": 0, "errorAdjust": 0)");
    // Sets the rope up under the old handle position, so that the next move is a jump.
    h.Frame();
    Handle().transform().SetPosition({2.0f, 2.0f, 0.0f});
    h.Frame();
    const auto& points = TheRope().Segments();
    EXPECT_EQ(points[0].posNow, (rt::Vec2{2.0f, 2.0f}));
    // Point 1 hangs at (1, 1.75), about 1.03 from the new handle position. Pulled straight toward
    // it until 0.25 is left, it ends near (1.76, 1.94).
    EXPECT_NEAR(rt::Vec2::Distance(points[0].posNow, points[1].posNow), 0.25f, 1e-6f);
    EXPECT_GT(points[1].posNow.x, 1.0f) << "dragged along toward the handle";
    EXPECT_EQ(points[2].posNow, (rt::Vec2{1.0f, 1.5f})) << "the others' pairs share nothing";
}

TEST_F(RopeTest, SharedCorrectionsKeepTheRopeNearItsLengthAfterAJump) {
    LoadRope(R"(, "yGravity": 0)");
    h.Frame();
    Handle().transform().SetPosition({2.0f, 2.0f, 0.0f});
    h.Frames(50);
    const auto& points = TheRope().Segments();
    for (int i = 0; i + 1 < 35; ++i)
        EXPECT_NEAR(rt::Vec2::Distance(points[i].posNow, points[i + 1].posNow), 0.25f, 0.03f) << i;
}

TEST_F(RopeTest, TheWeightMovesWithTheLastPointsDisplacementOverTheStep) {
    LoadRope("");
    h.Frames(5);
    Handle().transform().SetPosition({1.5f, 2.0f, 0.0f});
    h.Frame();  // one physics step of 0.02 s
    const Rope::RopeSegment& last = TheRope().Segments().back();
    // Taken before the next frame, which changes both positions. A displacement of 0.01 in a step
    // of 0.02 s would mean a speed of 0.5.
    const rt::Vec2 expected = (last.posNow - last.posOld) / kStep;
    EXPECT_NEAR(Weight().Velocity().x, expected.x, 1e-3f);
    EXPECT_NEAR(Weight().Velocity().y, expected.y, 1e-3f);
    // Rules out a match between two zero speeds.
    EXPECT_GT(Weight().Velocity().Magnitude(), 0.0f);
    h.Frame();  // the move to the point lands at the next physics update
    // The point is read after a further step and may have moved on from where the weight was sent;
    // the tolerance leaves room for that.
    EXPECT_NEAR(Weight().Position().x, last.posNow.x, 0.05f);
}

}  // namespace
