/*
 * Puts hazards onto a rocket with a real body and collider and lets the physics step deliver the
 * contact. A hit lowers the manager's fuel and sets the damage overlay, which then fades frame by
 * frame. Solid hazards and triggers take different paths, so both kinds are used. The last suite
 * checks that several deadly hits still record a single end of the run.
 */
#include <gtest/gtest.h>

#include "RocketFixture.hpp"
#include "progress/PlayerData.hpp"
#include "run/RocketBehaviour.hpp"
#include "runtime/ui/Image.hpp"

namespace {

// With the clock set to this, a frame owes exactly one physics step, so frames can be counted as
// hits.
constexpr float kStep = rt::Time::kFixedDeltaTime;

// The rocket with a real body and collider, and a hazard of the given tag parked far away.
class RocketHitTest : public RunTest {
  protected:
    // The trigger flag decides whether the rocket meets the hazard as a trigger or as a solid
    // collision.
    void LoadWith(const std::string& hazardTag, bool trigger) {
        Load("", RocketObjectsJson(R"(, {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0},
                                        {"type": "BoxCollider2D", "size": [0.5, 1.2]})") +
                     R"(,
  {"name": "Hazard", "tag": ")" +
                     hazardTag + R"(", "position": [30, 0], "components": [
     {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0},
     {"type": "CircleCollider2D", "radius": 0.4, "isTrigger": )" +
                     (trigger ? "true" : "false") + "}]}");
        h.clock().Set(kStep);
        h.Frame();
    }
    // At x 0.2 a circle of radius 0.4 reaches to -0.2 and overlaps the rocket's box, which extends
    // 0.25 to each side. At x 30 nothing touches.
    void TouchRocket() { h.Get("Hazard").transform().SetPosition({0.2f, 0.0f, 0.0f}); }
    void LeaveRocket() { h.Get("Hazard").transform().SetPosition({30.0f, 0.0f, 0.0f}); }
    float Fuel() { return Manager().CurrentFuel(); }
    float FlashAlpha() { return h.Get<rt::Image>("Overlay/Damage").GetColor().a; }
    rt::AudioSource& HitSound() { return h.Get<rt::AudioSource>("RocketSounds/Hit"); }
};

TEST_F(RocketHitTest, AStayingUfoCostsATenthOfTheTankInEveryPhysicsStep) {
    LoadWith("UFO", false);
    Manager().SetCurrentFuel(100.0f);
    TouchRocket();
    // A tenth of the 100 unit tank in each of three steps leaves 70. The three frames after the
    // hazard has left must not cost more.
    h.Frames(3);
    EXPECT_FLOAT_EQ(Fuel(), 70.0f);
    EXPECT_TRUE(HitSound().IsPlaying());
    EXPECT_GT(FlashAlpha(), 0.7f);
    LeaveRocket();
    h.Frames(3);
    EXPECT_FLOAT_EQ(Fuel(), 70.0f);
}

TEST_F(RocketHitTest, TheHullScalesTheDamage) {
    // Static, and set before the scene loads. It works as a percentage: the UFO's 10 units become
    // 5, so 95 remain.
    RocketBehaviour::LeakingFuel = 50.0f;
    LoadWith("UFO", false);
    Manager().SetCurrentFuel(100.0f);
    TouchRocket();
    h.Frame();
    EXPECT_FLOAT_EQ(Fuel(), 95.0f);
}

TEST_F(RocketHitTest, AnUnknownTagCostsNothing) {
    // This tag is not in the fixture's damage table, which lists meteor and satellite.
    LoadWith("Jelly", false);
    Manager().SetCurrentFuel(100.0f);
    TouchRocket();
    h.Frames(3);
    EXPECT_FLOAT_EQ(Fuel(), 100.0f);
}

TEST_F(RocketHitTest, AMeteorTriggerCostsItsDamageAndFlashesWithoutTheHitSound) {
    LoadWith("meteor", true);
    Manager().SetCurrentFuel(100.0f);
    TouchRocket();
    // One frame is enough: the table's 20 for a meteor takes the tank from 100 to 80.
    h.Frame();
    EXPECT_FLOAT_EQ(Fuel(), 80.0f);
    EXPECT_FALSE(HitSound().IsPlaying());
    EXPECT_FLOAT_EQ(FlashAlpha(), 0.8f - 0.01f) << "set to 0.8, then faded once in this frame";
}

TEST_F(RocketHitTest, TheShieldKeepsMeteorsFromHurting) {
    LoadWith("meteor", true);
    // The shield is a child of the rocket and starts inactive. Making it active is all the
    // protection takes, and the overlay has to stay clear as well.
    h.Get("Rocket/Shield").SetActive(true);
    Manager().SetCurrentFuel(100.0f);
    TouchRocket();
    h.Frames(3);
    EXPECT_FLOAT_EQ(Fuel(), 100.0f);
    EXPECT_EQ(FlashAlpha(), 0.0f);
}

TEST_F(RocketHitTest, TheFlashFadesOverEightyFrames) {
    LoadWith("UFO", false);
    TouchRocket();
    h.Frame();
    LeaveRocket();
    // The flash starts at 0.8 and loses 0.01 per frame. The frame of the hit leaves 0.79 and these
    // 78 leave about 0.01, so it is still visible.
    h.Frames(78);
    EXPECT_GT(FlashAlpha(), 0.0f);
    h.Frames(3);
    // Repeated float subtraction may leave a tiny remainder, hence the tolerance instead of an
    // exact 0.
    EXPECT_LE(FlashAlpha(), 1e-5f);
}

// Hits that each empty the tank: two hazards in one physics step, or one staying hazard over the
// two physics steps that a long frame owes after the first hit has stopped the time.
struct RunEndCase {
    const char* name;
    int hazards;
    int stepsInTheFrame;
};

class RunEndsOnceTest : public RunTest, public testing::WithParamInterface<RunEndCase> {
  protected:
    // Static because the event is given a plain function here, which has no fixture object to
    // count in.
    static inline int gameOvers = 0;
    static void CountGameOver() { ++gameOvers; }
    void LoadHazards(int count) {
        std::string hazards;
        for (int i = 0; i < count; ++i)
            hazards += R"(,
  {"name": "Hazard)" + std::to_string(i) +
                       R"(", "tag": "UFO", "position": [30, 0], "components": [
     {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0},
     {"type": "CircleCollider2D", "radius": 0.4}]})";
        Load("", RocketObjectsJson(R"(, {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0},
                                        {"type": "BoxCollider2D", "size": [0.5, 1.2]})") +
                     hazards);
        h.clock().Set(kStep);
        h.Frame();
    }
};

TEST_P(RunEndsOnceTest, CountsOneDeathAndTheDistanceOnce) {
    LoadHazards(GetParam().hazards);
    // The counter outlives each case and would carry the previous one's end into this one.
    gameOvers = 0;
    // The handler goes on after loading, to the manager of the scene just built.
    Manager().GameOverEvent.Add(&CountGameOver);
    // A second recording would make the total 24.
    Manager().SetDistance(12.0f);
    Manager().SetCurrentFuel(5.0f);  // a UFO costs a tenth of the tank: each hit ends the run
    // All hazards are moved before the next frame, so with two of them both contacts fall into the
    // same physics step.
    for (int i = 0; i < GetParam().hazards; ++i)
        h.Get("Hazard" + std::to_string(i)).transform().SetPosition({0.2f, 0.0f, 0.0f});
    // A frame of two fixed steps still owes the second one after the first hit. The clock then
    // goes back to one step per frame.
    h.clock().Set(kStep * static_cast<float>(GetParam().stepsInTheFrame));
    h.Frame();
    h.clock().Set(kStep);
    // The hazards stay in place for three more frames, so a late second count would show too.
    h.Frames(3);
    const PlayerData& player = *PlayerData::instance();
    EXPECT_EQ(player.Deaths(), 1);
    EXPECT_EQ(player.TotalDistance(), 12);
    EXPECT_EQ(gameOvers, 1);
    EXPECT_TRUE(Manager().IsGameOver());
    EXPECT_FLOAT_EQ(Manager().CurrentFuel(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Hits, RunEndsOnceTest,
                         testing::Values(RunEndCase{"TwoHazardsInOneStep", 2, 1},
                                         RunEndCase{"OneHazardOverTwoStepsOfAFrame", 1, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
