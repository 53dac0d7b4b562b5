/*
 * Plays out a collision between a moving intruder and a structure carrying the Destroyer
 * component. Run puts the wanted tag into the scene text, sends the intruder down into the trigger
 * area and lets half a second pass; the tests then inspect the aftermath. One tag must break the
 * structure apart, while another must leave nothing but a log entry.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "runtime/core/Log.hpp"
#include "runtime/core/Random.hpp"
#include "runtime/harness/Harness.hpp"
#include "runtime/physics/Rigidbody2D.hpp"

namespace {

// A structure of two loose parts around a trigger area, and an intruder moving into the area.
constexpr const char* kScene = R"({"objects": [
  {"name": "Structure", "components": [
     {"type": "CircleCollider2D", "radius": 0.5, "isTrigger": true},
     {"type": "Destroyer", "windObjects": ["Structure/Left", "Structure/Right"], "launchmultiplier": 40}],
   "children": [
     {"name": "Left", "position": [-1, 0], "components": [{"type": "Rigidbody2D", "gravityScale": 0}]},
     {"name": "Right", "position": [1, 0], "components": [{"type": "Rigidbody2D", "gravityScale": 0}]}]},
  {"name": "Intruder", "tag": "TAG", "position": [0, 1.5], "components": [
     {"type": "Rigidbody2D", "gravityScale": 0},
     {"type": "CircleCollider2D", "radius": 0.3}]}]})";

class DestroyerTest : public ::testing::Test {
  protected:
    void Run(const std::string& tag) {
        std::string scene = kScene;
        // Replaces the first upper-case "TAG" in the text. The search is case-sensitive, so the
        // lower-case "tag" key before it is not hit, but no earlier name in the scene may contain
        // those capitals.
        scene.replace(scene.find("TAG"), 3, tag);
        // A fixed seed makes whatever is drawn from rt::Random during the run repeatable.
        rt::Random::Seed(7);
        h.LoadScene(scene);
        // The colliders meet when the centres are 0.5 + 0.3 = 0.8 apart, so the intruder covers
        // 0.7 at speed 3 and touches after about 0.23 s, well within the half second.
        h.Get<rt::Rigidbody2D>("Intruder").SetVelocity({0, -3});
        h.Seconds(0.5f);
    }

    // Declared before the harness, so it is constructed first and destroyed last and captures for
    // the harness's whole life.
    rt::LogCapture log;
    rt::Harness h;
};

TEST_F(DestroyerTest, ADestructibleIntruderSetsThePartsFreeAndSwitchesTheStructureOff) {
    Run("Destructible");
    EXPECT_TRUE(log.Contains(rt::LogLevel::Information, "hit"));
    rt::GameObject* structure = h.Find("Structure");
    ASSERT_NE(structure, nullptr);
    EXPECT_FALSE(structure->ActiveSelf());
    for (const char* part : {"Left", "Right"}) {
        SCOPED_TRACE(part);
        rt::GameObject& loose = h.Get(part);  // a root object now
        EXPECT_EQ(loose.transform().Parent(), nullptr);
        // Both parts have a gravity scale of 0 and start at rest, so the velocity read here comes
        // from the push.
        const rt::Vec2 v = loose.GetComponent<rt::Rigidbody2D>()->Velocity();
        EXPECT_GT(v.Magnitude(), 0.0f) << "pushed";
        // A force of at most 5 * 40 per axis for one step of 0.02 s on a mass of 1.
        EXPECT_LE(std::abs(v.x), 4.0f + 1e-4f);
        EXPECT_LE(std::abs(v.y), 4.0f + 1e-4f);
    }
}

TEST_F(DestroyerTest, AnyOtherIntruderIsOnlyLogged) {
    Run("rocket");
    EXPECT_TRUE(log.Contains(rt::LogLevel::Information, "hit"));
    EXPECT_TRUE(h.Get("Structure").ActiveSelf());
    // The path lookup succeeds as long as the part is still a child of the structure.
    EXPECT_NE(h.Find("Structure/Left"), nullptr);
    EXPECT_EQ(h.Get<rt::Rigidbody2D>("Structure/Left").Velocity(), rt::Vec2{});
}

}  // namespace
