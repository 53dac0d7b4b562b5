/*
 * Drives circles and boxes into each other and checks which contact reports reach which object, in
 * which frame and with what velocity. The tests set the clock to one fixed step a frame, so a
 * frame count is a count of physics steps and reports can be predicted by frame number. Scenes are
 * loaded from JSON with a ContactRecorder on the objects of interest; it writes the reports to a
 * static journal and can run a test's own code inside a callback, which is how switching off,
 * destroying and creating in the middle of a report are tried. The fixture empties that journal
 * first, and tests that loop over cases empty it again for each case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "runtime/harness/Harness.hpp"
#include "runtime/input/EventSystem.hpp"
#include "runtime/physics/CircleCollider2D.hpp"
#include "runtime/physics/ContactRecorder.hpp"
#include "runtime/physics/Physics2D.hpp"
#include "runtime/physics/Rigidbody2D.hpp"
#include "runtime/tween/TweenSystem.hpp"

namespace {

using rt::Vec2;

constexpr float kStart = -3.1f;  // the mover starts 3.1 left of the target; both have radius 0.5
// A velocity of 10 over a fixed step of 0.02 s, which is why the cases driven by their own
// velocity declare (10, 0).
constexpr float kPerStep = 0.2f;
// Takes the mover from -3.1 to 3.9, well clear of a target that stays at 0, so that the exit falls
// within the run.
constexpr int kSteps = 35;

// How the mover gets from step to step: by its body's velocity, by setting its transform, or by
// MovePosition.
enum class Drive { OwnVelocity, MovedTransform, MovePosition };

// The two component strings are JSON fragments that PairScene pastes into its scene; a target may
// hold several, separated by commas. Neither may be empty, since a comma follows them.
struct PairCase {
    const char* name;
    const char* moverBody;
    Drive drive;
    const char* target;     // the target's components besides its recorder
    const char* contact;    // "Collision" or "Trigger"
    Vec2 declaredVelocity;  // the mover's body velocity as its code sets it
};

// The mover's position is written out in the text and must agree with kStart. The target has no
// position and stands at the origin, where a circle without a radius gets 0.5.
std::string PairScene(const PairCase& c) {
    return std::string(R"({"objects": [
        {"name": "Mover", "position": [-3.1, 0], "components": [)") +
           c.moverBody + R"(, {"type": "CircleCollider2D", "radius": 0.5}, {"type": "ContactRecorder"}]},
        {"name": "Target", "components": [)" +
           c.target + R"(, {"type": "ContactRecorder"}]}]})";
}

// Gives entries such as "CollisionEnter:Target@12", so that one comparison of string lists checks
// kind, partner, frame and order together.
std::string At(const std::string& what, long frame) {
    return what + "@" + std::to_string(frame);
}

class PhysicsContactTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ContactRecorder::Journal().clear();
        // The time scale is static too; a value left by another test would change how many steps a
        // frame makes.
        rt::Time::SetTimeScale(1.0f);
    }
    // Built from EntriesOf because Of leaves out the frame number.
    static std::vector<std::string> Timeline(const std::string& receiver) {
        std::vector<std::string> out;
        for (const auto& e : ContactRecorder::EntriesOf(receiver))
            out.push_back(At(e.what + ":" + e.other, e.frame));
        return out;
    }
};

// The mover sweeps through the target at 0.2 per step. From the positions both hold when each
// step begins, the test predicts every report: enter at the first step they overlap, stay at
// every later one, exit at the first step apart - on both sides.
TEST_F(PhysicsContactTest, EveryPairTheGameUsesReportsEnterStayAndExit) {
    // The pairs differ in body types, in solid or trigger target and in how the mover is driven.
    // In the MovePosition case the declared velocity (7, 3) has nothing to do with the real
    // motion, so a report that carried the motion's velocity instead would show.
    const PairCase cases[] = {
        {"kinematic weight against kinematic UFO",
         R"({"type": "Rigidbody2D", "bodyType": "Kinematic"})",
         Drive::OwnVelocity,
         R"({"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "CircleCollider2D"})",
         "Collision",
         {10, 0}},
        {"rope-driven weight against kinematic hazard",
         R"({"type": "Rigidbody2D", "bodyType": "Kinematic"})",
         Drive::MovePosition,
         R"({"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "CircleCollider2D"})",
         "Collision",
         {7, 3}},
        {"dragged rocket into a tweened laser beam",
         R"({"type": "Rigidbody2D", "gravityScale": 0})",
         Drive::MovedTransform,
         R"({"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "CircleCollider2D", "isTrigger": true})",
         "Trigger",
         {0, 0}},
        {"kinematic hazard through a static trigger area",
         R"({"type": "Rigidbody2D", "bodyType": "Kinematic"})",
         Drive::OwnVelocity,
         R"({"type": "CircleCollider2D", "isTrigger": true})",
         "Trigger",
         {10, 0}},
        {"kinematic weight into a dynamic meteor",
         R"({"type": "Rigidbody2D", "bodyType": "Kinematic"})",
         Drive::OwnVelocity,
         R"({"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D"})",
         "Collision",
         {10, 0}},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.name);
        ContactRecorder::Journal().clear();
        rt::Harness h;
        h.clock().Set(rt::Time::kFixedDeltaTime);
        h.LoadScene(PairScene(c));
        auto& mover = h.Get<rt::Rigidbody2D>("Mover");
        rt::GameObject& target = h.Get("Target");
        // For the first kind of drive this is all that moves the body; the loop does nothing more
        // for it.
        mover.SetVelocity(c.declaredVelocity);

        const std::string contact = c.contact;
        std::vector<std::string> expectedMover, expectedTarget;
        bool wasTouching = false;
        for (int k = 1; k <= kSteps; ++k) {
            const Vec2 next{kStart + kPerStep * static_cast<float>(k), 0};
            // The transform is moved before the gap is measured, so this drive is a step ahead of
            // the others: it touches from k = 11, at -0.9, where they touch from k = 12.
            if (c.drive == Drive::MovedTransform) mover.transform().SetPosition(next);
            if (c.drive == Drive::MovePosition) {
                // Declared again before each move. The declared velocity must show in the reports
                // but not add to the motion, or the final position below would be off.
                mover.SetVelocity(c.declaredVelocity);
                mover.MovePosition(next);
            }
            // Both positions are read anew at each step because a dynamic target is pushed along
            // and does not stay at 0.
            const float gap = std::abs(mover.transform().Position().x - target.transform().Position().x);
            // The radii add up to 1.0. Against a target at 0 the mover stands at -1.1, then -0.9,
            // and later at 0.9, then 1.1, so the gap keeps 0.1 away from the limit and rounding
            // cannot shift the predicted step.
            const bool touching = gap < 1.0f;
            // The reports of the coming step are recorded in the frame that h.Frame() below is
            // about to run, hence one more than the current count.
            const long frame = rt::Time::FrameCount() + 1;
            // Touching now and before is a stay, touching only now an enter, touching only before
            // an exit. Apart both times gives null, and nothing is expected.
            const char* phase =
                touching ? (wasTouching ? "Stay" : "Enter") : (wasTouching ? "Exit" : nullptr);
            if (phase) {
                expectedMover.push_back(At(contact + phase + ":Target", frame));
                expectedTarget.push_back(At(contact + phase + ":Mover", frame));
            }
            wasTouching = touching;
            h.Frame();
        }
        EXPECT_EQ(Timeline("Mover"), expectedMover);
        EXPECT_EQ(Timeline("Target"), expectedTarget);
        // Two empty timelines would be equal as well; this makes sure that the pair met at all.
        ASSERT_FALSE(expectedTarget.empty());
        for (const auto& e : ContactRecorder::EntriesOf("Target"))
            EXPECT_EQ(e.otherVelocity, c.declaredVelocity) << e.what << " at frame " << e.frame;
        // Nothing pushes a driven body: the mover ends exactly where its own motion takes it.
        EXPECT_NEAR(mover.transform().Position().x, kStart + kPerStep * kSteps, 1e-4f);
    }
}

TEST_F(PhysicsContactTest, AKinematicBodyPushesADynamicOneAndIsNotPushedBack) {
    rt::Harness h;
    h.clock().Set(rt::Time::kFixedDeltaTime);
    // PairScene reads only the two component strings, so name, contact and velocity are left
    // empty.
    h.LoadScene(PairScene({"",
                           R"({"type": "Rigidbody2D", "bodyType": "Kinematic"})",
                           Drive::OwnVelocity,
                           R"({"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D"})",
                           "",
                           {}}));
    auto& mover = h.Get<rt::Rigidbody2D>("Mover");
    auto& meteor = h.Get<rt::Rigidbody2D>("Target");
    mover.SetVelocity({10, 0});
    // The mover goes from -3.1 to 0.9. It reaches the meteor after about 11 steps and has the
    // remaining ones to push it.
    h.Frames(20);
    EXPECT_NEAR(mover.Position().x, kStart + 20 * kPerStep, 1e-4f);
    EXPECT_EQ(mover.Velocity(), Vec2(10, 0));
    EXPECT_GT(meteor.Position().x, 0.5f) << "the meteor is shoved ahead of the weight";
    EXPECT_GT(meteor.Velocity().x, 5.0f);
}

// A ball flies at a solid wall; in one case it is made a trigger before it gets there.
TEST_F(PhysicsContactTest, AColliderSwitchedToTriggerMidFlightPassesAndReportsTriggerContacts) {
    struct Case {
        bool switchToTrigger;
        const char* first;
        bool passes;
    };
    // The first report tells the cases apart: the solid ball must begin with a collision, the
    // switched one with a trigger contact.
    for (const Case c : {Case{false, "CollisionEnter:Wall", false}, Case{true, "TriggerEnter:Wall", true}}) {
        SCOPED_TRACE(c.switchToTrigger ? "switched" : "solid");
        ContactRecorder::Journal().clear();
        rt::Harness h;
        h.clock().Set(rt::Time::kFixedDeltaTime);
        h.LoadScene(R"({"objects": [
            {"name": "Ball", "position": [-2, 0], "components": [{"type": "Rigidbody2D", "gravityScale": 0},
                {"type": "CircleCollider2D", "radius": 0.25}, {"type": "ContactRecorder"}]},
            {"name": "Wall", "components": [{"type": "BoxCollider2D", "size": [0.2, 4]}, {"type": "ContactRecorder"}]}]})");
        auto& ball = h.Get<rt::Rigidbody2D>("Ball");
        ball.SetVelocity({5, 0});
        // At 0.1 a step the ball is now at -1.5. It would touch the wall at about -0.35, half the
        // wall's width plus its own radius, so the switch comes well before any contact.
        h.Frames(5);
        if (c.switchToTrigger) h.Get<rt::CircleCollider2D>("Ball").SetIsTrigger(true);
        // Enough for a ball that is not stopped to reach 2.5, past the wall and past the 1.0 asked
        // for below.
        h.Frames(40);
        const auto seen = ContactRecorder::Of("Ball");
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.front(), c.first);
        // Looks for the prefix "Collision", so an enter, a stay or an exit would each count: the
        // switched ball may not have had a single one.
        const bool anyCollision = std::any_of(
            seen.begin(), seen.end(), [](const std::string& s) { return s.rfind("Collision", 0) == 0; });
        EXPECT_EQ(anyCollision, !c.switchToTrigger);
        EXPECT_EQ(ball.Position().x > 1.0f, c.passes);
        if (c.passes) {
            EXPECT_EQ(seen.back(), "TriggerExit:Wall");
            EXPECT_EQ(ball.Velocity(), Vec2(5, 0)) << "a trigger does not slow what passes it";
        }
    }
}

TEST_F(PhysicsContactTest, SwitchingWhileTouchingEndsTheCollisionAndBeginsATriggerContact) {
    rt::Harness h;
    h.clock().Set(rt::Time::kFixedDeltaTime);
    h.LoadScene(R"({"objects": [
        {"name": "Meteor", "position": [-2, 0], "components": [{"type": "Rigidbody2D", "gravityScale": 0},
            {"type": "CircleCollider2D", "radius": 0.25}, {"type": "ContactRecorder"}]},
        {"name": "Weight", "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"},
            {"type": "CircleCollider2D", "radius": 0.25}, {"type": "ContactRecorder"}]}]})");
    auto& meteor = h.Get<rt::Rigidbody2D>("Meteor");
    meteor.SetVelocity({5, 0});
    // A meteor hit too softly turns passable from inside its collision handler and falls on.
    h.Get<ContactRecorder>("Meteor").onCollisionEnter = [&](const rt::Collision2D& c) {
        // In a report to the meteor, otherCollider is the meteor's own collider and not the
        // weight's.
        c.otherCollider->SetIsTrigger(true);
        // Sets the full speed again, whatever the collision did to it, so that the meteor gets
        // through the weight.
        meteor.SetVelocity({5, 0});
    };
    h.Frames(60);
    // Read from the weight, which changed nothing itself: the switch on the meteor's side must
    // show on both.
    const auto seen = ContactRecorder::Of("Weight");
    // Guards the fixed indices below. The solid contact has to end before the trigger contact
    // begins; any stays lie between the third entry and the last.
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(seen[0], "CollisionEnter:Meteor");
    EXPECT_EQ(seen[1], "CollisionExit:Meteor");
    EXPECT_EQ(seen[2], "TriggerEnter:Meteor");
    EXPECT_EQ(seen.back(), "TriggerExit:Meteor");
    // Both sides must have been told equally often.
    EXPECT_EQ(ContactRecorder::Of("Meteor").size(), seen.size());
    EXPECT_GT(meteor.Position().x, 1.0f);
}

TEST_F(PhysicsContactTest, ADisabledColliderAndABodyOutOfTheSimulationTakePartInNothing) {
    rt::Harness h;
    h.clock().Set(rt::Time::kFixedDeltaTime);
    h.LoadScene(R"({"objects": [
        {"name": "Mover", "position": [-3, 0], "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"},
            {"type": "CircleCollider2D"}, {"type": "ContactRecorder"}]},
        {"name": "Off", "position": [-1, 0], "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"},
            {"type": "CircleCollider2D", "enabled": false}, {"type": "ContactRecorder"}]},
        {"name": "Unsimulated", "position": [1, 0], "components": [
            {"type": "Rigidbody2D", "simulated": false, "gravityScale": 0},
            {"type": "CircleCollider2D"}, {"type": "ContactRecorder"}]}]})");
    auto& mover = h.Get<rt::Rigidbody2D>("Mover");
    auto& unsimulated = h.Get<rt::Rigidbody2D>("Unsimulated");
    // Lets the test tell a body that keeps its velocity from one that moves by it.
    unsimulated.SetVelocity({0, 3});
    mover.SetVelocity({10, 0});
    // 25 steps of 0.2 take the mover from -3 to 2, right across both of the others. It then covers
    // 1.5 to 2.5, so it cannot be what the point queries at -1 and 1 find.
    h.Frames(25);
    EXPECT_TRUE(ContactRecorder::Journal().empty());
    EXPECT_EQ(unsimulated.Position(), Vec2(1, 0)) << "a body out of the simulation does not move";
    EXPECT_EQ(rt::Physics2D::OverlapPoint({-1, 0}), nullptr);
    EXPECT_EQ(rt::Physics2D::OverlapPoint({1, 0}), nullptr);

    // Back in, both touch the mover parked between them.
    mover.SetVelocity({0, 0});
    // Both neighbours are now exactly 1.0 away, the sum of the radii, which counts as touching.
    // The journal was empty up to here, so the two enters are the whole record.
    mover.SetPosition({0, 0});
    h.Get<rt::CircleCollider2D>("Off").SetEnabled(true);
    unsimulated.SetSimulated(true);
    h.Frame();
    EXPECT_EQ(ContactRecorder::Of("Mover"),
              (std::vector<std::string>{"CollisionEnter:Off", "CollisionEnter:Unsimulated"}));
    EXPECT_EQ(unsimulated.Velocity(), Vec2(0, 3)) << "its velocity was kept while it was out";
}

// Two bodies rest in contact; one side's object goes away in various ways.
class ContactEndTest : public PhysicsContactTest {
  protected:
    void SetUp() override {
        // Needed because this override replaces the base's SetUp, which empties the journal and
        // resets the time scale.
        PhysicsContactTest::SetUp();
        h.clock().Set(rt::Time::kFixedDeltaTime);
        // The circles overlap from the start, 0.5 apart with radii that add up to 1.0, and two
        // kinematic bodies do not push each other away. Left alone, the contact reports an enter
        // in the first frame and a stay in each later one.
        h.LoadScene(R"({"objects": [
            {"name": "Rocket", "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"},
                {"type": "CircleCollider2D"}, {"type": "ContactRecorder"}]},
            {"name": "Meteor", "position": [0.5, 0], "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"},
                {"type": "CircleCollider2D"}, {"type": "ContactRecorder"}]}]})");
    }
    rt::Harness h;
};

TEST_F(ContactEndTest, AnObjectDestroyedMidContactGetsNoCallbackFromItsDestructionOn) {
    h.Frames(3);
    // A Ref turns false once its object is gone, so it can be asked after the destruction, when a
    // plain pointer could not.
    rt::Ref<rt::GameObject> meteor = h.Find("Meteor");
    h.engine().Destroy(meteor.Get());
    h.Frame();  // still there during this frame's step, but on its way out; gone at its end
    ASSERT_FALSE(meteor);
    // Gives a late report, such as an exit, time to turn up. The lists below must still hold only
    // the enter and two stays of the first three frames.
    h.Frames(5);
    EXPECT_EQ(
        ContactRecorder::Of("Meteor"),
        (std::vector<std::string>{"CollisionEnter:Rocket", "CollisionStay:Rocket", "CollisionStay:Rocket"}))
        << "from the destruction on, no report reaches the meteor";
    EXPECT_EQ(
        ContactRecorder::Of("Rocket"),
        (std::vector<std::string>{"CollisionEnter:Meteor", "CollisionStay:Meteor", "CollisionStay:Meteor"}))
        << "nor names it";
}

TEST_F(ContactEndTest, SwitchingOffAndDestroyingInsideAHandlerEndsTheContactForBothAtOnce) {
    // The meteor's way of bursting: out of the simulation, collider off, destroyed at frame end.
    h.Get<ContactRecorder>("Meteor").onCollisionEnter = [&](const rt::Collision2D& c) {
        c.otherCollider->AttachedRigidbody()->SetSimulated(false);
        c.otherCollider->SetEnabled(false);
        h.engine().Destroy(&c.otherCollider->gameObject());
    };
    h.Frames(4);
    EXPECT_EQ(ContactRecorder::Of("Rocket"),
              (std::vector<std::string>{"CollisionEnter:Meteor", "CollisionExit:Meteor"}));
    EXPECT_EQ(ContactRecorder::Of("Meteor"),
              (std::vector<std::string>{"CollisionEnter:Rocket", "CollisionExit:Rocket"}));
    const auto entries = ContactRecorder::EntriesOf("Rocket");
    // The exit may not wait for the next step, by which time the meteor is gone.
    EXPECT_EQ(entries[0].frame, entries[1].frame) << "the end comes in the same step's reports";
    EXPECT_EQ(h.Find("Meteor"), nullptr);
}

TEST_F(ContactEndTest, AHandlerMayDestroyTheOtherPartyAndCreateABodyThatTouchesAtTheNextStep) {
    h.Get<ContactRecorder>("Rocket").onCollisionEnter = [&](const rt::Collision2D& c) {
        // The piece's own enter comes through this handler in the second frame. Without the check
        // it would be destroyed as well and replaced by yet another piece.
        if (c.gameObject->Name() != "Meteor") return;
        h.engine().Destroy(c.gameObject);
        rt::GameObject& piece = h.engine().CreateObject("Piece");
        // Half a unit from the rocket, so the two overlap as soon as the piece takes part in a
        // step.
        piece.transform().SetPosition({-0.5f, 0});
        piece.AddComponent<rt::Rigidbody2D>().SetBodyType(rt::RigidbodyType2D::Kinematic);
        piece.AddComponent<rt::CircleCollider2D>();
    };
    h.Frames(3);
    // The meteor is gone at the end of the first frame; the piece touches from the second.
    EXPECT_EQ(
        ContactRecorder::Of("Rocket"),
        (std::vector<std::string>{"CollisionEnter:Meteor", "CollisionEnter:Piece", "CollisionStay:Piece"}));
}

// Who hears of a contact follows the object's components: a behaviour added while touching hears
// from the next report on, one destroyed nothing after its destruction at the end of its frame.
TEST_F(ContactEndTest, ABehaviourAddedOrDestroyedWhileTouchingIsToldFromTheNextReport) {
    h.Frames(2);
    // Taken while it is the only recorder on the rocket; afterwards there are two to choose from.
    ContactRecorder& first = h.Get<ContactRecorder>("Rocket");
    h.Find("Rocket")->AddComponent<ContactRecorder>();
    h.Frame();
    // Both recorders write under the name "Rocket": two entries from the first two frames and two
    // from the third make 4.
    EXPECT_EQ(ContactRecorder::Of("Rocket").size(), 4u) << "both recorders hear the third report";
    h.engine().Destroy(&first);
    h.Frames(2);
    // The destroyed recorder still hears the fourth frame, which adds two entries, and is gone in
    // the fifth, which adds one: 4 + 2 + 1 = 7. A destroyed object, by contrast, hears nothing
    // from its destruction on.
    EXPECT_EQ(ContactRecorder::Of("Rocket").size(), 7u) << "the first hears its last frame's report only";
}

// Engine systems are made on first use, which may be inside a contact report, in the middle of
// the engine's round of physics steps over its systems.
TEST_F(ContactEndTest, AHandlerMayBringInAnEnginePartForTheFirstTime) {
    h.engine().GetSystem<rt::TweenSystem>();
    rt::EventSystem* made = nullptr;
    h.Get<ContactRecorder>("Rocket").onCollisionEnter = [&](const rt::Collision2D&) {
        // Runs while the engine is going through its systems, so the new one joins in the middle
        // of that round.
        made = &h.engine().GetSystem<rt::EventSystem>();
    };
    h.Frames(3);
    // The system made inside the handler must be the one the engine keeps, and the rocket must
    // still get a report in each of the three frames.
    EXPECT_EQ(made, h.engine().FindSystem<rt::EventSystem>());
    EXPECT_EQ(ContactRecorder::Of("Rocket").size(), 3u);
}

// A meteor touches two bodies from the same step on, and goes away at its first report: its
// collider off, its body out of the simulation, or its object destroyed. The report of its other
// contact, queued in the same step, must reach neither party; the contact it had reported ends.
struct SwitchOffCase {
    const char* name;
    // A plain function pointer, so only lambdas that capture nothing fit; harness and collider are
    // therefore handed in.
    void (*switchOff)(rt::Harness&, rt::Collider2D&);
    std::vector<std::string> firstHearsAfterwards;  // what the meteor's first partner hears after its enter
};

// GoogleTest finds this by its name and the argument's namespace, and prints the case's name in
// place of its raw bytes.
void PrintTo(const SwitchOffCase& c, std::ostream* out) {
    *out << c.name;
}

// Joins the parameter to the existing fixture. TestWithParam would bring in a second testing::Test
// base.
class ContactSwitchOffTest : public PhysicsContactTest, public testing::WithParamInterface<SwitchOffCase> {};

TEST_P(ContactSwitchOffTest, NothingMoreReachesOrNamesWhatWentAwayInThatStep) {
    rt::Harness h;
    h.clock().Set(rt::Time::kFixedDeltaTime);
    // Left and Right are each 0.6 from the meteor and overlap it, but 1.2 from each other and so
    // apart. What either of them hears can only be about the meteor.
    h.LoadScene(R"({"objects": [
        {"name": "Left", "position": [-0.6, 0], "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"},
            {"type": "CircleCollider2D"}, {"type": "ContactRecorder"}]},
        {"name": "Meteor", "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"},
            {"type": "CircleCollider2D"}, {"type": "ContactRecorder"}]},
        {"name": "Right", "position": [0.6, 0], "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"},
            {"type": "CircleCollider2D"}, {"type": "ContactRecorder"}]}]})");
    int meteorReports = 0;
    std::string first;
    h.Get<ContactRecorder>("Meteor").onCollisionEnter = [&](const rt::Collision2D& c) {
        // Counts a second report before leaving, so that the assertion below can notice it, but
        // does not switch off twice.
        if (++meteorReports > 1) return;
        // Which neighbour is reported first is not fixed, so the test notes it and takes the other
        // as the one that must hear nothing.
        first = c.gameObject->Name();
        GetParam().switchOff(h, *c.otherCollider);
    };
    h.Frames(3);
    ASSERT_EQ(meteorReports, 1) << "the second contact of that step is not reported to the meteor";
    const std::string second = first == "Left" ? "Right" : "Left";
    const std::vector<std::string> meteor = ContactRecorder::Of("Meteor");
    EXPECT_EQ(std::count(meteor.begin(), meteor.end(), "CollisionEnter:" + second), 0);
    EXPECT_TRUE(ContactRecorder::Of(second).empty()) << "it never heard of the meteor";
    const std::vector<std::string> heard = ContactRecorder::Of(first);
    // The range from begin() + 1 below needs at least one entry.
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), "CollisionEnter:Meteor");
    EXPECT_EQ(std::vector<std::string>(heard.begin() + 1, heard.end()), GetParam().firstHearsAfterwards);
}

// The collider handed in is the meteor's own. Switching off the collider or the body lets the
// first partner hear an exit; destroying the object leaves it with the enter alone. The names
// become parts of test names, so they hold letters only.
INSTANTIATE_TEST_SUITE_P(
    WaysToGo, ContactSwitchOffTest,
    testing::Values(
        SwitchOffCase{"ColliderOff",
                      [](rt::Harness&, rt::Collider2D& c) { c.SetEnabled(false); },
                      {"CollisionExit:Meteor"}},
        SwitchOffCase{"BodyOutOfTheSimulation",
                      [](rt::Harness&, rt::Collider2D& c) { c.AttachedRigidbody()->SetSimulated(false); },
                      {"CollisionExit:Meteor"}},
        SwitchOffCase{"ObjectDestroyed",
                      [](rt::Harness& h, rt::Collider2D& c) { h.engine().Destroy(&c.gameObject()); },
                      {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
