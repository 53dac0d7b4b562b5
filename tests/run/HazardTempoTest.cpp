/*
 * Checks how hazards speed up during a run: each class keeps a shared travel time that its first
 * object sets and that every raise shortens down to a floor. New objects take the shortened time,
 * while those already made keep their own. The first fixture runs the same checks over three
 * classes through a table of accessors, in a bare harness. The second drives the raises through
 * the speed ramp of a full run. The tempo belongs to the class and outlives scenes, so the first
 * fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "hazards/HazardScene.hpp"
#include "hazards/LaserGate.hpp"
#include "hazards/SpaceJelly.hpp"
#include "hazards/UFO.hpp"
#include "runtime/harness/Harness.hpp"

namespace {

// One hazard class as the tempo sees it: its class-wide tempo, its RaiseTempo, how a new object
// of it is made with a given travel time, and how that object's travel time is read back.
struct TempoClass {
    std::string name;
    // A reference to the class's static tempo, so a copy of this struct still reads and resets the
    // one shared by all objects of the class.
    HazardTempo& tempo;
    void (*raise)(float);
    // The scene data calls the travel time differently for the jelly, so the name is kept next to
    // the class.
    std::string travelField;
    std::function<float(rt::GameObject&)> travelTime;
};

// The order matters: tests pick a class by index, 0 for the saucer, 1 for the gate and 2 for the
// jelly.
std::vector<TempoClass> Classes() {
    return {
        {"UFO", UFO::tempo, &UFO::RaiseTempo, "timeTillBottom",
         [](rt::GameObject& o) { return o.GetComponent<UFO>()->TimeTillBottom(); }},
        {"LaserGate", LaserGate::tempo, &LaserGate::RaiseTempo, "timeTillBottom",
         [](rt::GameObject& o) { return o.GetComponent<LaserGate>()->TimeTillBottom(); }},
        {"SpaceJelly", SpaceJelly::tempo, &SpaceJelly::RaiseTempo, "timeToBottom",
         [](rt::GameObject& o) { return o.GetComponent<SpaceJelly>()->TimeToBottom(); }},
    };
}

class HazardTempoTest : public ::testing::Test {
  protected:
    // Reset on both sides, so a test neither inherits a tempo from an earlier one nor leaves its
    // own behind.
    void SetUp() override { ResetTempo(); }
    void TearDown() override { ResetTempo(); }
    static void ResetTempo() {
        for (const TempoClass& c : Classes())
            c.tempo.Reset();
    }

    // A UFO with 8 seconds becomes a component of type UFO with timeTillBottom 8.000000. If it is
    // the first of its class since the reset, it also sets the base of the tempo.
    rt::GameObject& Make(const TempoClass& c, float travelTime) {
        return h.Spawn(R"({"name": "Hazard", "components": [{"type": ")" + c.name + R"(", ")" +
                       c.travelField + R"(": )" + std::to_string(travelTime) + "}]}");
    }
    rt::GameObject& MakeWithDefault(const TempoClass& c) {
        return h.Spawn(R"({"name": "Hazard", "components": [{"type": ")" + c.name + R"("}]})");
    }

    rt::Harness h;
};

TEST_F(HazardTempoTest, EachStepTakesAShareOfTheFirstTravelTimeDownToTheFloor) {
    struct Case {
        int classIndex;
        float start;
        std::vector<float> afterEachRaise;
    };
    const std::vector<Case> cases = {
        // 15 * 5 / 50 = 1.5 a step; 1.5 would be below the floor 2.
        {0, 15.0f, {13.5f, 12.0f, 10.5f, 9.0f, 7.5f, 6.0f, 4.5f, 3.0f, 2.0f, 2.0f}},
        // 10 * 5 / 100 = 0.5 a step down to 2.
        {1,
         10.0f,
         {9.5f, 9.0f, 8.5f, 8.0f, 7.5f, 7.0f, 6.5f, 6.0f, 5.5f, 5.0f, 4.5f, 4.0f, 3.5f, 3.0f, 2.5f, 2.0f,
          2.0f}},
        // 4 * 5 / 100 = 0.2 a step down to the jelly's floor 1.
        {2,
         4.0f,
         {3.8f, 3.6f, 3.4f, 3.2f, 3.0f, 2.8f, 2.6f, 2.4f, 2.2f, 2.0f, 1.8f, 1.6f, 1.4f, 1.2f, 1.0f, 1.0f}},
    };
    for (const Case& k : cases) {
        const TempoClass c = Classes()[k.classIndex];
        SCOPED_TRACE(c.name);
        ResetTempo();
        Make(c, k.start);
        // The step is a share of the first time and not of the current one: the gate goes 10, 9.5,
        // 9.0, where a share of the current time would give 9.025. The last entry of each list
        // repeats the floor to show that further raises stop there.
        for (size_t i = 0; i < k.afterEachRaise.size(); ++i) {
            c.raise(5.0f);
            // Repeated subtraction of steps such as 0.2 gathers rounding errors, hence a tolerance
            // instead of an exact comparison.
            EXPECT_NEAR(c.tempo.LowerTimeTillBottom(), k.afterEachRaise[i], 1e-5f) << "after raise " << i + 1;
            EXPECT_FLOAT_EQ(c.tempo.StartTimeTillBottom(), k.start) << "the base never moves";
        }
    }
}

TEST_F(HazardTempoTest, NewObjectsTakeTheCurrentTimeAndObjectsOnTheirWayKeepTheirs) {
    for (const TempoClass& c : Classes()) {
        SCOPED_TRACE(c.name);
        rt::GameObject& early = Make(c, 8.0f);
        EXPECT_FLOAT_EQ(c.travelTime(early), 8.0f);
        c.raise(5.0f);
        const float lowered = c.tempo.LowerTimeTillBottom();
        // Guards the checks that follow: if the raise had done nothing, old and new times would be
        // equal and could not be told apart. From 8 the saucer drops to 7.2, the gate and the
        // jelly to 7.6.
        ASSERT_LT(lowered, 8.0f);
        EXPECT_FLOAT_EQ(c.travelTime(early), 8.0f);
        // A later object authored with another time still takes the class's current one.
        EXPECT_FLOAT_EQ(c.travelTime(Make(c, 12.0f)), lowered);
    }
}

TEST_F(HazardTempoTest, RaisingBeforeAnyObjectExistsChangesNothing) {
    for (const TempoClass& c : Classes()) {
        SCOPED_TRACE(c.name);
        c.raise(5.0f);
        // -1 marks a tempo that no object has set yet. A raise leaves the mark in place, so the
        // next object still counts as the first.
        EXPECT_FLOAT_EQ(c.tempo.LowerTimeTillBottom(), -1.0f);
        EXPECT_FLOAT_EQ(c.travelTime(Make(c, 6.0f)), 6.0f) << "the first object sets the base";
        EXPECT_FLOAT_EQ(c.tempo.StartTimeTillBottom(), 6.0f);
    }
}

TEST_F(HazardTempoTest, AJellyWithNoAuthoredTimeLeavesTheTempoAtZero) {
    const TempoClass jelly = Classes()[2];
    // Here the first object sets the base to 0, which differs from the unset mark -1. The raise
    // neither lowers it nor lifts it to the floor, and a later jelly keeps its authored 9.
    EXPECT_FLOAT_EQ(jelly.travelTime(MakeWithDefault(jelly)), 0.0f);
    jelly.raise(5.0f);
    EXPECT_FLOAT_EQ(jelly.tempo.LowerTimeTillBottom(), 0.0f) << "0 is not above the floor 1";
    EXPECT_FLOAT_EQ(jelly.travelTime(Make(jelly, 9.0f)), 9.0f) << "a time of 0 is not handed on";
}

TEST_F(HazardTempoTest, TheTempoOutlivesTheSceneOfARun) {
    const TempoClass ufo = Classes()[0];
    Make(ufo, 15.0f);
    ufo.raise(5.0f);
    // The saucer in the new scene has no time of its own, so 13.5, which is 15 less one step of
    // 1.5, can only come from the tempo kept across the load.
    h.LoadScene(R"({"objects": [{"name": "Later", "components": [{"type": "UFO"}]}]})", "NextRun");
    EXPECT_FLOAT_EQ(h.Get<UFO>("Later").TimeTillBottom(), 13.5f);
}

}  // namespace

namespace {

// The run's speed ramp drives the tempo: every speed step raises the three classes' RaiseTempo.
class RampedTempoTest : public HazardScene {};

TEST_F(RampedTempoTest, SpeedStepsOfTheRunShortenTheTravelTimeOfLaterOpponents) {
    Load(R"(, {"name": "End", "position": [0, -9]})");
    h.Frame();
    const UFO::Points ends{rt::Ref<rt::GameObject>(&h.Get("End"))};
    // Each saucer is authored with 15 seconds, so any other value read back comes from the class
    // tempo.
    const auto saucer = [&](const std::string& name) -> UFO& {
        UFO& ufo = *h.Spawn(R"({"name": ")" + name + R"(", "components": [
            {"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "UFO", "timeTillBottom": 15}]})")
                        .GetComponent<UFO>();
        ufo.SetEndPoints(&ends);
        return ufo;
    };
    Manager().RaiseSpeed();  // no opponent exists yet: nothing changes
    UFO& early = saucer("Early");
    h.Spawn(R"({"name": "Gate", "components": [
        {"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "LaserGate", "timeTillBottom": 10}]})");
    EXPECT_FLOAT_EQ(early.TimeTillBottom(), 15.0f);
    // Sections of 10 and a step of 5 every second of running: three raises of 5 percent by 30.
    BeginRun();
    // At 5 a second the speed passes 10, 20 and 30 within six seconds. The extra half second is
    // slack, and the next section is still well away.
    h.Seconds(6.5f);
    ASSERT_FLOAT_EQ(Manager().RaiseIndex(), 4.0f);
    // Three steps of 1.5 take the saucer from 15 to 10.5, and three of 0.5 take the gate from 10
    // to 8.5. Had the early raise counted as well, the saucer would be at 9.
    EXPECT_FLOAT_EQ(UFO::tempo.LowerTimeTillBottom(), 10.5f);
    EXPECT_FLOAT_EQ(LaserGate::tempo.LowerTimeTillBottom(), 8.5f);
    EXPECT_FLOAT_EQ(SpaceJelly::tempo.LowerTimeTillBottom(), -1.0f) << "no jelly yet";
    // The saucer must really be under way, otherwise its unchanged time would say nothing about
    // hazards in motion.
    ASSERT_TRUE(early.IsMoving());
    EXPECT_FLOAT_EQ(early.TimeTillBottom(), 15.0f) << "on its way: keeps its time";
    EXPECT_FLOAT_EQ(saucer("Later").TimeTillBottom(), 10.5f);
}

}  // namespace
