#include <gtest/gtest.h>

#include <string>

#include "hazards/HazardScene.hpp"
#include "hazards/LaserGate.hpp"
#include "run/RocketBehaviour.hpp"
#include "run/RocketControls.hpp"
#include "runtime/data/Prefab.hpp"
#include "runtime/physics/Rigidbody2D.hpp"

namespace {

// A gate with a beam 2 wide that freezes for 1.5 s and slides down to -6.2 in its travel time.
std::string GateTemplate(float travelTime) {
    return R"({"name": "Gate", "tag": "Laser", "components": [
  {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0},
  {"type": "BoxCollider2D", "isTrigger": true, "size": [2, 0.2]},
  {"type": "AudioSource", "clip": "laser_gate_hum", "loop": true},
  {"type": "LaserGate", "freezeTime": 1.5, "movementLimit": -6.2, "timeTillBottom": )" +
           std::to_string(travelTime) + "}]}";
}

class LaserGateTest : public HazardScene {
  protected:
    void SetUp() override {
        Load(Partners());
        Rocket().SetPosition({3.0f, -5.0f});  // out of every beam until a test flies it in
        BeginRun();
        h.Frame();
    }

    // A gate as the spawner leaves it: counted, placed and turned. A travel time this long keeps
    // it where it is for the length of a test.
    LaserGate& Spawn(rt::Vec2 at, float turn = 0.0f, float travelTime = 10000.0f) {
        LaserGate::tempo.Reset();
        rt::Prefab::Define("test_gate", GateTemplate(travelTime));
        rt::GameObject& copy = rt::Prefab("test_gate").Instantiate({at.x, at.y, 0}, turn);
        TheSpawner().SetCurrentAmountOpponents(TheSpawner().CurrentAmountOpponents() + 1);
        return *copy.GetComponent<LaserGate>();
    }
    rt::Rigidbody2D& Rocket() { return h.Get<rt::Rigidbody2D>("RocketShip"); }
    RocketControls& Controls() { return h.Get<RocketControls>("RocketShip"); }
    void FlyTo(rt::Vec2 p) {
        Rocket().SetPosition(p);
        h.Frames(2);
    }
    bool Frozen() { return !Controls().CanControl(); }
    bool ShockShown() { return h.Get("RocketShip/Shock").ActiveSelf(); }
    bool LaserSound() { return h.Get<rt::AudioSource>("Sounds/Laser").IsPlaying(); }
    int Freezes() { return Manager().Tally().Freezes(); }
};

TEST_F(LaserGateTest, ItSlidesStraightDownToItsStopInItsTimeHummingAndGoesThere) {
    // From 8 down to -6.2, 14.2 units in 10 s, turned or not.
    LaserGate& gate = Spawn({0.5f, 8.0f}, 60.0f, 10.0f);
    const rt::Ref<rt::GameObject> object(&gate.gameObject());
    h.Seconds(5.0f);
    // The slide starts with the gate's first frame, and the body follows a physics step behind.
    EXPECT_NEAR(object->transform().Position().y, 8.0f - 7.1f, 0.1f);
    EXPECT_FLOAT_EQ(object->transform().Position().x, 0.5f);
    EXPECT_TRUE(object->GetComponent<rt::AudioSource>()->IsPlaying());
    h.Seconds(5.1f);
    EXPECT_FALSE(object);
    EXPECT_EQ(TheSpawner().CurrentAmountOpponents(), 0);
    EXPECT_GE(log.Count("boop"), 1) << "it swept through the stranger at (0, 5): every trigger contact";
    EXPECT_EQ(Freezes(), 0);
}

TEST_F(LaserGateTest, ItFreezesTheRocketOncePerPassage) {
    Spawn({0.0f, 0.0f});
    FlyTo({0.0f, 0.0f});
    EXPECT_TRUE(Frozen());
    EXPECT_TRUE(ShockShown());
    EXPECT_TRUE(LaserSound());
    EXPECT_EQ(Freezes(), 1);

    h.Seconds(1.6f);  // the freeze is over, the rocket still in the beam
    EXPECT_FALSE(Frozen());
    EXPECT_FALSE(ShockShown());
    EXPECT_FALSE(LaserSound()) << "the end of the freeze stops the laser sound";
    h.Seconds(1.0f);
    EXPECT_FALSE(Frozen()) << "no second freeze before the rocket has left the beam";

    FlyTo({0.0f, -3.0f});
    FlyTo({0.0f, 0.0f});
    EXPECT_TRUE(Frozen()) << "a new passage";
    EXPECT_EQ(Freezes(), 2);
}

TEST_F(LaserGateTest, AWarpKeepsTheRocketFromFreezingAndTheGateReady) {
    LaserGate& gate = Spawn({0.0f, 0.0f});
    StartWarp(10.0f);
    FlyTo({0.0f, 0.0f});
    EXPECT_FALSE(Frozen());
    EXPECT_FALSE(LaserSound());
    EXPECT_TRUE(gate.AbleToFreeze());
    RocketBehaviour::ResetWarpState();
    FlyTo({0.0f, -3.0f});
    FlyTo({0.0f, 0.0f});
    EXPECT_TRUE(Frozen()) << "after the warp, leaving and coming back freezes it";
}

TEST_F(LaserGateTest, ASecondGateDoesNotFreezeAFrozenRocketAndStaysReady) {
    LaserGate& first = Spawn({0.0f, 0.0f});
    LaserGate& second = Spawn({0.0f, 2.0f});
    FlyTo({0.0f, 0.0f});
    ASSERT_TRUE(Frozen());
    EXPECT_FALSE(first.AbleToFreeze());
    h.Seconds(0.5f);
    FlyTo({0.0f, 2.0f});
    EXPECT_TRUE(second.AbleToFreeze());
    EXPECT_EQ(Freezes(), 1);
    h.Seconds(1.0f);  // the first freeze ends 1.5 s after it began, while the rocket is in the second beam
    EXPECT_FALSE(Frozen());
    FlyTo({0.0f, 3.0f});
    FlyTo({0.0f, 2.0f});
    EXPECT_TRUE(Frozen()) << "the second gate was ready all along";
}

}  // namespace
