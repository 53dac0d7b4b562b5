/*
 * Runs tweens frame by frame in a small scene and checks where their targets stand, when the
 * completion callback runs and what a handle reports afterwards. The fixture makes each frame one
 * physics step of 0.02 s, so durations turn into whole frame counts. A tweened transform is in
 * place within the same frame, while a tweened kinematic body gets there at the next physics step.
 * The later tests cover reused tween states behind old handles, a start from inside a collision
 * callback, and the shape of path curves, which needs no scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/harness/Harness.hpp"
#include "runtime/physics/ContactRecorder.hpp"
#include "runtime/physics/Rigidbody2D.hpp"
#include "runtime/tween/Tween.hpp"
#include "runtime/tween/TweenPath.hpp"
#include "runtime/tween/TweenSystem.hpp"

namespace {

using rt::Vec2;
using rt::Vec3;

class TweenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        h.clock().Set(rt::Time::kFixedDeltaTime);  // one physics step a frame
        h.LoadScene(R"({"objects": [{"name": "Coin"},
            {"name": "Jelly", "position": [2, 5], "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"},
                {"type": "CircleCollider2D"}]}]})");
    }
    rt::Transform& coin() { return h.Get("Coin").transform(); }
    rt::Rigidbody2D& jelly() { return h.Get<rt::Rigidbody2D>("Jelly"); }
    rt::Harness h;
    int completions = 0;
};

TEST_F(TweenTest, APathTweenWalksItsLegsEvenlyAndCompletesAtItsTime) {
    // Set inside the callback, so it holds the frame in which the tween ended, not the one in
    // which the test looks.
    long completedAt = 0;
    // Legs of 1 and 2 from (0, 0): 3 units in 1.5 s.
    rt::TweenHandle tween = rt::Tween::Path(coin(), {{1, 0, 0}, {1, 2, 0}}, 1.5f).OnComplete([&] {
        ++completions;
        completedAt = rt::Time::FrameCount();
    });
    h.Frames(25);  // 0.5 s: 1 unit, the corner
    EXPECT_NEAR(coin().Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(coin().Position().y, 0.0f, 1e-4f);
    h.Frames(25);  // 1 s: 2 units, halfway up the second leg
    EXPECT_NEAR(coin().Position().y, 1.0f, 1e-4f);
    // Brings the count to 74 frames, 1.48 s, one frame short of the end.
    h.Frames(24);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(tween.IsAlive());
    h.Frame();  // 75 frames of 0.02 s
    EXPECT_EQ(coin().Position(), Vec3(1, 2, 0));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(completedAt, 75);
    EXPECT_FALSE(tween.IsAlive()) << "a completed tween dies unless kept alive";
    EXPECT_TRUE(tween.IsComplete());
}

TEST_F(TweenTest, AKilledTweenStopsWhereItIsWithoutCompleting) {
    rt::TweenHandle tween = rt::Tween::Path(coin(), {{4, 0, 0}}, 1.0f).OnComplete([&] { ++completions; });
    h.Frames(10);
    tween.Kill();
    const Vec3 stopped = coin().Position();
    // 10 frames are 0.2 s, and at 4 units a second that is 0.8 units.
    EXPECT_NEAR(stopped.x, 0.8f, 1e-4f);
    h.Frames(60);
    EXPECT_EQ(coin().Position(), stopped);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(tween.IsAlive());
    EXPECT_FALSE(tween.IsComplete());
    tween.Kill(true);
    EXPECT_EQ(completions, 0) << "a dead tween ignores a later kill";
}

TEST_F(TweenTest, KillingWithCompleteJumpsToTheEndAndCompletesOnce) {
    rt::TweenHandle tween = rt::Tween::Path(coin(), {{4, 0, 0}}, 1.0f).OnComplete([&] { ++completions; });
    h.Frames(10);
    tween.Kill(true);
    EXPECT_EQ(coin().Position(), Vec3(4, 0, 0));
    EXPECT_EQ(completions, 1);
    // Runs past the natural end at frame 50, where a second completion would show.
    h.Frames(60);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ATweenKeptAliveStaysAliveAtItsEndUntilKilled) {
    rt::TweenHandle tween =
        rt::Tween::Path(coin(), {{4, 0, 0}}, 0.2f).SetAutoKill(false).OnComplete([&] { ++completions; });
    // The 0.2 s tween ends at frame 10; the 20 frames after it check that a tween resting at its
    // end does not complete again.
    h.Frames(30);
    EXPECT_TRUE(tween.IsAlive());
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_EQ(completions, 1);
    tween.Kill();
    EXPECT_FALSE(tween.IsAlive());
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ABodyMovesItsYAndKeepsItsXThroughThePhysicsStep) {
    rt::TweenHandle tween = rt::Tween::MoveY(jelly(), -3.0f, 1.0f).OnComplete([&] { ++completions; });
    // Half the time is over and the tween has come to y = 1, but the body still shows the point of
    // frame 24: 5 - 8 * 24 / 50 = 1.16.
    h.Frames(25);
    // Each frame's point is reached at the next frame's physics step.
    EXPECT_NEAR(jelly().Position().y, 5.0f - 8.0f * 24 / 50, 1e-4f);
    EXPECT_EQ(jelly().Position().x, 2.0f);
    // Frame 50 completes the tween while the body is still at the point of frame 49, so the
    // callback runs one frame before the body arrives.
    h.Frames(25);
    EXPECT_EQ(completions, 1);
    h.Frame();
    EXPECT_EQ(jelly().Position(), Vec2(2, -3));
}

TEST_F(TweenTest, AYTweenStandsStillWhileTheTimeScaleIsZero) {
    rt::TweenHandle tween = rt::Tween::MoveY(jelly(), -3.0f, 1.0f).OnComplete([&] { ++completions; });
    h.Frames(10);
    rt::Time::SetTimeScale(0.0f);
    h.Frame();
    // Read one frame after the scale drops to zero, so a move already under way by then does not
    // count as drift.
    const Vec2 held = jelly().Position();
    h.Frames(100);
    EXPECT_EQ(jelly().Position(), held);
    EXPECT_EQ(completions, 0);
    rt::Time::SetTimeScale(1.0f);
    h.Frames(40);
    EXPECT_EQ(completions, 1) << "the 40 frames left of 50";
    h.Frame();
    EXPECT_EQ(jelly().Position(), Vec2(2, -3));
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedDiesQuietly) {
    rt::TweenHandle onBody = rt::Tween::Path(jelly(), {{0, 0, 0}}, 1.0f).OnComplete([&] { ++completions; });
    rt::TweenHandle onObject = rt::Tween::Path(coin(), {{1, 1, 0}}, 1.0f).OnComplete([&] { ++completions; });
    h.Frames(5);
    h.engine().Destroy(&h.Get("Jelly"));
    h.engine().Destroy(&h.Get("Coin"));
    // The tweens were 5 frames in when their targets went. 60 more frames pass the end they would
    // have had at frame 50, so a callback still due there would show up in the count.
    h.Frames(60);
    EXPECT_FALSE(onBody.IsAlive());
    EXPECT_FALSE(onObject.IsAlive());
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, EasingShapesTheProgress) {
    struct Case {
        rt::Ease ease;
        float halfway;
    };
    // At half time the quadratic ease-in has covered 0.5 * 0.5 = 0.25 of the 4 units, which is 1;
    // the ease-out mirrors it with 0.75, which is 3. Linear and in-out cubic both pass through the
    // middle, 2.
    for (const Case c : {Case{rt::Ease::Linear, 2.0f}, Case{rt::Ease::InQuad, 1.0f},
                         Case{rt::Ease::OutQuad, 3.0f}, Case{rt::Ease::InOutCubic, 2.0f}}) {
        // The case before left the coin at x = 4, and a path starts from where its target stands.
        coin().SetPosition({0, 0, 0});
        rt::TweenHandle tween = rt::Tween::Path(coin(), {{4, 0, 0}}, 1.0f).SetEase(c.ease);
        h.Frames(25);
        EXPECT_NEAR(coin().Position().x, c.halfway, 1e-4f) << static_cast<int>(c.ease);
        h.Frames(25);
        EXPECT_EQ(coin().Position().x, 4.0f) << "every curve lands on the end";
    }
}

// Tween states are reused. A handle kept after its tween died must still read that tween, never
// the one that took over its state, and no call through it may reach the new one.
TEST_F(TweenTest, AHandleKeptPastItsTweensDeathNeverReachesALaterTween) {
    rt::TweenHandle first = rt::Tween::Path(coin(), {{1, 0, 0}}, 0.1f).OnComplete([&] { ++completions; });
    h.Frames(5);
    ASSERT_TRUE(first.IsComplete());
    rt::TweenSystem& tweens = h.engine().GetSystem<rt::TweenSystem>();
    const int statesBefore = tweens.StatesMade();
    // More tweens than there are states, one after the other, none kept.
    for (int i = 0; i < 2 * rt::TweenSystem::kStatesReady; ++i) {
        // The returned handle is dropped at the end of the statement and the tween lasts a single
        // frame, so its state is free again before the next turn.
        rt::Tween::Path(coin(), {{0, static_cast<float>(i), 0}}, 0.02f);
        h.Frame();
    }
    EXPECT_EQ(tweens.StatesMade(), statesBefore) << "a tween no handle holds gives its state back";
    // As many running at once as there are states, and more: every free state is in use.
    int laterCompletions = 0;
    std::vector<rt::TweenHandle> later;
    for (int i = 0; i <= 2 * rt::TweenSystem::kStatesReady; ++i)
        later.push_back(rt::Tween::Path(coin(), {{5, 0, 0}}, 1.0f).OnComplete([&] { ++laterCompletions; }));
    h.Frames(10);
    EXPECT_FALSE(first.IsAlive());
    // Three ways to leak into a later tween: a forced completion, a changed autoKill and a
    // replaced callback. The 100 makes the last one stand out, as completions would then no longer
    // be 1.
    first.Kill(true);
    first.SetAutoKill(false).OnComplete([&] { completions += 100; });
    EXPECT_TRUE(first.IsComplete());
    EXPECT_EQ(laterCompletions, 0) << "killing through the old handle completed a later tween";
    EXPECT_TRUE(
        std::all_of(later.begin(), later.end(), [](const rt::TweenHandle& t) { return t.IsAlive(); }));
    // 10 + 40 frames make up the 1 s of the later tweens, so each must now have run its own
    // callback and died.
    h.Frames(40);
    EXPECT_EQ(laterCompletions, static_cast<int>(later.size()));
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(std::none_of(later.begin(), later.end(), [](const rt::TweenHandle& t) {
        return t.IsAlive();
    })) << "the old handle's autoKill reached a later tween";
}

// Coins fly off along tweens started by a hazard's contact report: the first tween of a run may
// well start there, in the middle of the physics step.
TEST(TweenStartTest, TheFirstTweenMayStartInsideAContactReport) {
    rt::Harness h;
    h.clock().Set(rt::Time::kFixedDeltaTime);
    h.LoadScene(R"({"objects": [{"name": "Coin"},
        {"name": "Weight", "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "CircleCollider2D"},
            {"type": "ContactRecorder"}]},
        {"name": "Meteor", "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "CircleCollider2D"}]}]})");
    rt::TweenHandle flight;
    // Runs inside h.Frames, in the middle of a physics step, and passes the handle out through the
    // captured variable.
    h.Get<ContactRecorder>("Weight").onCollisionEnter = [&](const rt::Collision2D&) {
        flight = rt::Tween::Path(h.Get("Coin").transform(), {{0, 1, 0}}, 0.1f);
    };
    // The 0.1 s flight takes 5 frames; the sixth leaves room for the frame in which the contact is
    // reported.
    h.Frames(6);
    EXPECT_TRUE(flight.IsComplete());
    EXPECT_EQ(h.Get("Coin").transform().Position(), Vec3(0, 1, 0));
}

TEST(TweenPathTest, ACatmullRomPathBendsThroughEveryWayPointAndEndsOnTheLast) {
    const std::vector<Vec3> points = {{0, 0, 0}, {2, 0, 0}, {2, 2, 1}, {0, 2, 1}};
    const rt::TweenPath curve(points, rt::PathType::CatmullRom);
    const rt::TweenPath legs(points, rt::PathType::Linear);
    // The legs are 2, the root of 4 + 1, and 2 units long.
    EXPECT_FLOAT_EQ(legs.Length(), 4.0f + std::sqrt(5.0f));
    EXPECT_GT(curve.Length(), legs.Length() * 0.9f);
    EXPECT_EQ(curve.At(0), points.front());
    EXPECT_EQ(curve.At(1), points.back());
    float farthestFromLegs = 0;
    for (const Vec3& p : points) {
        float nearest = 1e9f;
        // On a curve about as long as the legs, 6.24 units, these samples lie some 0.003 apart,
        // fine enough for the 0.01 allowed below.
        for (int i = 0; i <= 2000; ++i)
            nearest = std::min(nearest, (curve.At(i / 2000.0f) - p).Magnitude());
        EXPECT_LT(nearest, 0.01f) << "passes " << p.x << ", " << p.y;
    }
    for (int i = 0; i <= 100; ++i) {
        const Vec3 c = curve.At(i / 100.0f);
        // Distance from the corner legs: off the x axis, the line x = 2 and the line y = 2.
        const float off = std::min({std::abs(c.y), std::abs(c.x - 2), std::abs(c.y - 2)});
        // The measure ignores z and treats the legs as endless lines, so it can only come out too
        // small: a value above 0.05 proves that the curve leaves the legs by at least that much.
        farthestFromLegs = std::max(farthestFromLegs, off);
    }
    EXPECT_GT(farthestFromLegs, 0.05f) << "the curve rounds the corners";
}

}  // namespace
