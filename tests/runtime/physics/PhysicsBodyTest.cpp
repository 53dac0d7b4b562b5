/*
 * Checks how a Rigidbody2D moves, how it and its Transform follow each other, and how colliders
 * attach to bodies. Each test loads a small JSON scene into a harness, changes a body or
 * transform, runs frames and compares positions, velocities or point queries. The harness clock is
 * set to the fixed time step, so one frame runs one physics step of 0.02 seconds and expected
 * distances can be worked out by counting frames.
 */
#include <gtest/gtest.h>

#include "runtime/harness/Harness.hpp"
#include "runtime/physics/CircleCollider2D.hpp"
#include "runtime/physics/ContactRecorder.hpp"
#include "runtime/physics/Physics2D.hpp"
#include "runtime/physics/Rigidbody2D.hpp"

namespace {

using rt::Vec2;

class PhysicsBodyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The journal is a static shared by every recorder, so entries from an earlier test would
        // otherwise show up in this one.
        ContactRecorder::Journal().clear();
        h.clock().Set(rt::Time::kFixedDeltaTime);
    }
    // The json argument is the rigidbody's component object, pasted in front of a default circle
    // collider. The returned reference belongs to the scene held by h.
    rt::Rigidbody2D& Body(const std::string& json) {
        h.LoadScene(R"({"objects": [{"name": "Body", "components": [)" + json +
                    R"(, {"type": "CircleCollider2D"}]}]})");
        return h.Get<rt::Rigidbody2D>("Body");
    }
    rt::Harness h;
};

TEST_F(PhysicsBodyTest, ADynamicBodyWritesItsMotionBackToItsTransform) {
    // Angular drag is zero so that 90 degrees per second for one second gives 90 degrees; drag
    // would slow the turn.
    rt::Rigidbody2D& body = Body(R"({"type": "Rigidbody2D", "angularDrag": 0})");
    body.SetAngularVelocity(90.0f);
    h.Frames(50);  // one second
    const rt::Vec3 p = body.transform().Position();
    // With gravity at 9.81, free fall for a second covers about 4.9, and adding it up in steps of
    // 0.02 gives about 5.0. The band leaves room for either way of stepping.
    EXPECT_LT(p.y, -4.5f) << "it fell under gravity";
    EXPECT_GT(p.y, -5.5f);
    EXPECT_NEAR(body.transform().Rotation(), 90.0f, 0.01f);
    EXPECT_EQ(body.Position(), p.xy());
}

TEST_F(PhysicsBodyTest, MovingTheTransformMovesTheBody) {
    rt::Rigidbody2D& body = Body(R"({"type": "Rigidbody2D", "gravityScale": 0})");
    h.Frame();
    body.transform().SetPosition({2, 1, 0});
    // No frame runs between the move and this query, so the query itself has to take the changed
    // transform into account.
    EXPECT_NE(rt::Physics2D::OverlapPoint({2, 1}), nullptr) << "a query sees the moved body at once";
    EXPECT_EQ(rt::Physics2D::OverlapPoint({0, 0}), nullptr);
    h.Frame();
    EXPECT_EQ(body.Position(), Vec2(2, 1));
}

TEST(PhysicsBodyCases, MovePositionArrivesExactlyAtTheNextStepAndKeepsTheBodysOwnVelocity) {
    for (const char* type : {"Kinematic", "Dynamic"}) {
        SCOPED_TRACE(type);
        rt::Harness local;
        local.clock().Set(rt::Time::kFixedDeltaTime);
        local.LoadScene(
            std::string(
                R"({"objects": [{"name": "Body", "components": [{"type": "Rigidbody2D", "bodyType": ")") +
            type + R"("}, {"type": "CircleCollider2D"}]}]})");
        auto& body = local.Get<rt::Rigidbody2D>("Body");
        // The declared velocity must neither add to the move nor be replaced by it. Covering 3
        // units in one step would take a speed of 150, yet (0, 1) is read back afterwards. The
        // dynamic case leaves gravity on, and its velocity still comes out unchanged.
        body.SetVelocity({0, 1});
        body.MovePosition({3, -2});
        EXPECT_EQ(body.Position(), Vec2(0, 0)) << "nothing moves before the step";
        local.Frame();
        EXPECT_EQ(body.Position(), Vec2(3, -2));
        EXPECT_EQ(body.Velocity(), Vec2(0, 1));
    }
}

TEST(PhysicsBodyCases, ForcesActOverAStepAndImpulsesAtOnceByTheBodysMass) {
    struct Case {
        const char* body;
        rt::ForceMode2D mode;
        Vec2 atOnce;
        Vec2 afterStep;
    };
    // An impulse of 4 on mass 2 changes the speed by 4 / 2 = 2 at once. A force of 4 gives an
    // acceleration of 2, which over one step of 0.02 adds 0.04. A kinematic body ignores the
    // impulse.
    const Case cases[] = {
        {R"({"type": "Rigidbody2D", "mass": 2, "gravityScale": 0})",
         rt::ForceMode2D::Impulse,
         {2, 0},
         {2, 0}},
        {R"({"type": "Rigidbody2D", "mass": 2, "gravityScale": 0})",
         rt::ForceMode2D::Force,
         {0, 0},
         {0.04f, 0}},
        {R"({"type": "Rigidbody2D", "mass": 2, "bodyType": "Kinematic"})",
         rt::ForceMode2D::Impulse,
         {0, 0},
         {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        rt::Harness local;
        local.clock().Set(rt::Time::kFixedDeltaTime);
        local.LoadScene(std::string(R"({"objects": [{"name": "Body", "components": [)") + c.body +
                        R"(, {"type": "CircleCollider2D"}]}]})");
        auto& body = local.Get<rt::Rigidbody2D>("Body");
        body.AddForce({4, 0}, c.mode);
        EXPECT_EQ(body.Velocity(), c.atOnce);
        local.Frame();
        EXPECT_NEAR(body.Velocity().x, c.afterStep.x, 1e-6f);
        // A force still held in the second step would bring the speed to 0.08.
        local.Frame();
        EXPECT_NEAR(body.Velocity().x, c.afterStep.x, 1e-6f) << "a force lasts one step";
    }
}

TEST_F(PhysicsBodyTest, NothingMovesWhileTheTimeScaleIsZero) {
    rt::Rigidbody2D& body = Body(R"({"type": "Rigidbody2D", "bodyType": "Kinematic"})");
    body.SetVelocity({5, 0});
    rt::Time::SetTimeScale(0.0f);
    h.Frames(10);
    EXPECT_EQ(body.Position(), Vec2(0, 0));
    // The scale is set by a static call, so putting it back also matters beyond this test. From
    // here 10 frames of 0.02 at speed 5 cover 1 unit; the frozen frames must not be made up for.
    rt::Time::SetTimeScale(1.0f);
    h.Frames(10);
    EXPECT_NEAR(body.Position().x, 1.0f, 1e-5f);
}

TEST_F(PhysicsBodyTest, AColliderBelongsToTheBodyAboveItAndMovesWithIt) {
    h.LoadScene(R"({"objects": [{"name": "Ship", "position": [1, 0], "scale": [2, 2], "components": [
            {"type": "Rigidbody2D", "bodyType": "Kinematic"}],
        "children": [{"name": "Arm", "position": [1, 0], "components": [
            {"type": "CircleCollider2D", "radius": 0.25}, {"type": "ContactRecorder"}]}]},
        {"name": "Rock", "position": [3, 3], "components": [{"type": "CircleCollider2D", "radius": 0.25}]}]})");
    auto& ship = h.Get<rt::Rigidbody2D>("Ship");
    auto& arm = h.Get<rt::CircleCollider2D>("Ship/Arm");
    EXPECT_EQ(arm.AttachedRigidbody(), &ship);
    // The arm sits at 1 + 1 * 2 = 3 with a radius of 0.25 * 2.
    EXPECT_EQ(rt::Physics2D::OverlapPoint({3.45f, 0}), &arm);
    // The arm's right edge is at 3 + 0.5 = 3.5, so the two probes sit 0.05 on either side of it. A
    // radius left unscaled would end at 3.25 and fail the first one.
    EXPECT_EQ(rt::Physics2D::OverlapPoint({3.55f, 0}), nullptr);
    ship.SetVelocity({0, 10});
    // 15 steps of 0.02 at speed 10 cover 3 units. The rock has no rigidbody, so this also shows
    // that a kinematic body reports contact with a static collider.
    h.Frames(15);  // the arm rises to y 3 and meets the static rock there
    EXPECT_NEAR(arm.transform().Position().y, 3.0f, 1e-4f);
    ASSERT_FALSE(ContactRecorder::Of("Arm").empty());
    EXPECT_EQ(ContactRecorder::Of("Arm").front(), "CollisionEnter:Rock")
        << "reported on the collider's own object";
}

TEST_F(PhysicsBodyTest, AColliderChangesBodyWhenOneIsAddedAboveItOrRemoved) {
    h.LoadScene(R"({"objects": [{"name": "Crate", "components": [{"type": "CircleCollider2D"}]}]})");
    rt::GameObject& crate = h.Get("Crate");
    auto& collider = h.Get<rt::CircleCollider2D>("Crate");
    EXPECT_EQ(collider.AttachedRigidbody(), nullptr);
    auto& body = crate.AddComponent<rt::Rigidbody2D>();
    // Made kinematic before any frame runs, so gravity does not pull the crate off the line that
    // is probed below.
    body.SetBodyType(rt::RigidbodyType2D::Kinematic);
    body.SetVelocity({10, 0});
    EXPECT_EQ(collider.AttachedRigidbody(), &body);
    // 10 steps of 0.02 at speed 10 bring the crate to x = 2.
    h.Frames(10);
    EXPECT_EQ(rt::Physics2D::OverlapPoint({2, 0}), &collider) << "it moved with its new body";
    h.engine().Destroy(&body);
    // Had the collider kept moving, five more frames would put it at x = 3, and its radius of 0.5
    // would no longer cover the probed point.
    h.Frames(5);
    EXPECT_EQ(collider.AttachedRigidbody(), nullptr);
    EXPECT_EQ(rt::Physics2D::OverlapPoint({2, 0}), &collider) << "static again, it stays put";
}

TEST_F(PhysicsBodyTest, AGrowingObjectGrowsItsCollider) {
    h.LoadScene(R"({"objects": [
        {"name": "Blast", "components": [{"type": "CircleCollider2D", "isTrigger": true}, {"type": "ContactRecorder"}]},
        {"name": "Meteor", "position": [3.2, 0], "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"},
            {"type": "CircleCollider2D"}]}]})");
    rt::Transform& blast = h.Get("Blast").transform();
    // Radii 0.5 * scale and 0.5 meet 3.2 apart once the scale reaches 5.4: at the 9th growth of 0.5.
    for (int k = 1; k <= 10; ++k) {
        blast.SetLocalScale(blast.LocalScale() + rt::Vec3{0.5f, 0.5f, 0.5f});
        h.Frame();
        // After 8 growths the scale is 5 and the radii reach 2.5 + 0.5 = 3.0, short of 3.2. After
        // 9 the scale is 5.5 and they reach 3.25. Neither object moves, so the contact can only
        // come from the collider following the scale.
        EXPECT_EQ(ContactRecorder::Of("Blast").empty(), k < 9) << "growth " << k;
    }
    EXPECT_EQ(ContactRecorder::Of("Blast").front(), "TriggerEnter:Meteor");
}

}  // namespace
