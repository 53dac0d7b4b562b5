/*
 * Checks what happens when a canister is touched: the fuel rises by 2 but stops at 100, the shard
 * sound plays, and the group object goes with its last canister. CanisterGroup writes a group as
 * JSON, Drop registers that text as a prefab and places it, and the tests step a few frames before
 * they read the fuel from the manager. A touch by another body must change none of this.
 */
#include <gtest/gtest.h>

#include <string>

#include "hazards/HazardScene.hpp"
#include "pickups/Collect.hpp"
#include "runtime/audio/AudioSource.hpp"
#include "runtime/data/Prefab.hpp"
#include "runtime/physics/Rigidbody2D.hpp"

namespace {

// A group of canisters side by side, 1 unit apart, the first at the group's position.
std::string CanisterGroup(int count) {
    // The loop index is the canister's local x, while names count from 1: Drop(3, {-2, 0}) gives
    // C1, C2 and C3 at x = -2, -1 and 0. A comma goes before each child but the first, which keeps
    // the JSON valid.
    std::string children;
    for (int i = 0; i < count; ++i)
        children += std::string(i ? ", " : "") + R"({"name": "C)" + std::to_string(i + 1) +
                    R"(", "tag": "collect",
            "position": [)" +
                    std::to_string(i) + R"(, 0], "components": [
            {"type": "PolygonCollider2D", "points": [[-0.2, -0.25], [0.2, -0.25], [0.2, 0.25], [-0.2, 0.25]]},
            {"type": "Collect"}]})";
    return R"({"name": "Canisters", "tag": "shatterParent", "components": [
        {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0}, {"type": "Despwan", "substract": false}],
        "children": [)" +
           children + "]}";
}

class CollectTest : public HazardScene {
  protected:
    void SetUp() override {
        Load(R"(, {"name": "Weight", "tag": "weight", "position": [-3, 0], "components": [
            {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 0.2}]})");
        h.Frame();
    }
    // The group placed so that its first canister sits on `at`.
    rt::GameObject& Drop(int count, rt::Vec2 at) {
        rt::Prefab::Define("test_canisters", CanisterGroup(count));
        return rt::Prefab("test_canisters").Instantiate({at.x, at.y, 0});
    }
    void MoveRocketTo(rt::Vec2 p) { h.Get<rt::Rigidbody2D>("RocketShip").SetPosition(p); }
    rt::AudioSource& Shard() { return h.Get<rt::AudioSource>("Sounds/Shard"); }
};

TEST_F(CollectTest, ACanisterTopsTheTankUpButNotPastItsCapacity) {
    struct Case {
        float before, after;
    };
    // 99.5 + 2 would be 101.5 and is held at 100. A full tank still uses up the canister and plays
    // the sound.
    for (const Case& k : {Case{50.0f, 52.0f}, Case{99.5f, 100.0f}, Case{100.0f, 100.0f}}) {
        SCOPED_TRACE(k.before);
        // Silenced first, so that a playing sound below comes from this round's canister.
        Shard().Stop();
        Manager().SetCurrentFuel(k.before);
        Drop(1, {0, -5});
        h.Frames(2);
        EXPECT_FLOAT_EQ(Manager().CurrentFuel(), k.after);
        EXPECT_TRUE(Shard().IsPlaying());
        EXPECT_EQ(h.Find("Canisters"), nullptr) << "the canister and its group are gone";
    }
}

TEST_F(CollectTest, AGroupGoesWithItsLastCanister) {
    Manager().SetCurrentFuel(40.0f);
    Drop(3, {-2, 0});
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(h.Find("Canisters"), nullptr);
        EXPECT_EQ(h.Get("Canisters").transform().ChildCount(), 3 - i);
        // The rocket visits x = -2, -1 and 0, so the checks above see 3, 2 and 1 canisters, and
        // the fuel ends at 40 + 3 * 2 = 46.
        MoveRocketTo({-2.0f + static_cast<float>(i), 0.0f});
        h.Frames(2);
    }
    EXPECT_EQ(h.Find("Canisters"), nullptr);
    EXPECT_FLOAT_EQ(Manager().CurrentFuel(), 46.0f);
}

TEST_F(CollectTest, OnlyTheRocketCollects) {
    Manager().SetCurrentFuel(40.0f);
    Drop(1, {-3, 0});  // on the weight
    h.Frames(3);
    EXPECT_NE(h.Find("Canisters/C1"), nullptr);
    EXPECT_FLOAT_EQ(Manager().CurrentFuel(), 40.0f);
    EXPECT_FALSE(Shard().IsPlaying());
}

}  // namespace
