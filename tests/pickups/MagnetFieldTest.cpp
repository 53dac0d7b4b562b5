#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "pickups/MagnetField.hpp"
#include "pickups/PowerupScene.hpp"
#include "progress/MagnetUpgrade.hpp"
#include "run/Spawner.hpp"
#include "runtime/data/Prefab.hpp"
#include "runtime/physics/CircleCollider2D.hpp"
#include "runtime/physics/Rigidbody2D.hpp"

namespace {

class MagnetFieldTest : public PowerupScene {
  protected:
    rt::GameObject& Magnet() { return h.Get("Rocket/Magnet"); }
    float FieldRadius() { return h.Get<rt::CircleCollider2D>("Rocket/Magnet").Radius(); }
};

TEST_F(MagnetFieldTest, PullsCollectablesTowardsItselfInProportionToTheDistance) {
    struct Case {
        const char* tag;
        rt::Vec2 velocity;
    };
    // The pull is the offset to the magnet times the fixture's pull speed of 2: from (3, 4) to (0,
    // 0) that is (-3, -4) * 2 = (-6, -8). A meteor gets no pull.
    for (const Case& k : {Case{"collect", {-6, -8}}, Case{"meteor", {0, 0}}}) {
        SCOPED_TRACE(k.tag);
        Load(std::string(R"(, {"name": "Thing", "tag": ")") + k.tag +
             R"(", "position": [3, 4], "components": [
            {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0},
            {"type": "CircleCollider2D", "radius": 0.2}]})");
        // With the rocket at the origin the thing is 5 units away, inside the field of radius 10.
        h.Get<rt::Rigidbody2D>("Rocket").SetPosition({0, 0});
        Magnet().SetActive(true);
        auto& thing = h.Get<rt::Rigidbody2D>("Thing");
        // The first contact is reported after the step in which the thing still stands at (3, 4).
        for (int i = 0; i < 5 && thing.Velocity().Magnitude() == 0.0f; ++i)
            h.Frame();
        EXPECT_FLOAT_EQ(thing.Velocity().x, k.velocity.x);
        EXPECT_FLOAT_EQ(thing.Velocity().y, k.velocity.y);
    }
}

TEST_F(MagnetFieldTest, KeepsPullingWhileTheCollectableStaysUntilTheRocketHasIt) {
    Load();
    h.Get<rt::Rigidbody2D>("Rocket").SetPosition({0, -4});
    Magnet().SetActive(true);
    Manager().SetCurrentFuel(50.0f);
    rt::Prefab("fuel_canister_single").Instantiate({2.5f, 0.5f, 0});
    // The pull weakens as the canister comes closer, so the time is generous for a start about 5
    // units away.
    h.Seconds(3.0f);
    EXPECT_EQ(h.Find("fuel_canister_single"), nullptr) << "pulled all the way into the rocket";
    EXPECT_GT(Manager().CurrentFuel(), 50.0f);
}

// A canister in the field, counted by the spawner: it is either brought to the rocket or, when it
// cannot be (it touches nothing, as a collider that only senses), let go after a few seconds and
// left to fall out of the field. Either way its place among the spawner's objects comes free.
struct HeldCanister {
    const char* name;
    const char* colliderFields;
    bool reachesTheRocket;
};

void PrintTo(const HeldCanister& c, std::ostream* out) {
    *out << c.name;
}

class MagnetHoldTest : public MagnetFieldTest, public testing::WithParamInterface<HeldCanister> {};

TEST_P(MagnetHoldTest, NothingStaysInTheFieldForEver) {
    const HeldCanister& c = GetParam();
    // As the shipped canisters are made: a group that frees the slot as it goes, the canister in it.
    Load(std::string(R"(, {"name": "Canister", "tag": "shatterParent", "position": [1.5, -2], "components": [
        {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0}, {"type": "Despwan", "substract": false}],
      "children": [{"name": "Can", "tag": "collect", "components": [{"type": "BoxCollider2D", "size": [0.4, 0.5])") +
         c.colliderFields + R"(}, {"type": "Collect"}]}]})");
    h.Frame();
    h.Get<Spawner>("Spawner").SetCurrentAmountNormalObjects(1);
    Manager().SetCurrentFuel(50.0f);
    Magnet().SetActive(true);
    h.Seconds(2.0f);
    ASSERT_EQ(h.Find("Canister") == nullptr, c.reachesTheRocket) << "within the first seconds";
    h.Seconds(8.0f);
    EXPECT_EQ(h.Find("Canister"), nullptr);
    EXPECT_EQ(h.Get<Spawner>("Spawner").CurrentAmountNormalObjects(), 0);
    EXPECT_EQ(Manager().CurrentFuel() > 50.0f, c.reachesTheRocket);
}

INSTANTIATE_TEST_SUITE_P(Canisters, MagnetHoldTest,
                         testing::Values(HeldCanister{"TouchingTheRocket", "", true},
                                         HeldCanister{"TouchingNothing", R"(, "isTrigger": true)", false}),
                         [](const testing::TestParamInfo<HeldCanister>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(MagnetFieldTest, TakesTheFieldSizeWhenCreatedSoAnUpgradeActsInTheNextRun) {
    Load();
    Magnet().SetActive(true);
    EXPECT_FLOAT_EQ(FieldRadius(), 10.0f);
    MagnetUpgrade("magnet_2", 2, "Magnet II", 200).UpgradeFeature();
    ASSERT_EQ(MagnetField::FieldSize, 40);
    EXPECT_FLOAT_EQ(FieldRadius(), 10.0f) << "the magnet of this run keeps its field";
    // A new scene brings a new magnet, while the static size of 40 carries over.
    Load();
    Magnet().SetActive(true);
    EXPECT_FLOAT_EQ(FieldRadius(), 40.0f);
}

TEST_F(MagnetFieldTest, ASecondMagnetPickupOnlyWritesResetItem) {
    Load();
    Magnet().SetActive(true);
    // Differs from the 10 the magnet already took, so a pickup that applied the size again would
    // show up as a radius of 30.
    MagnetField::FieldSize = 30;
    rt::Prefab("buff_magnet").Instantiate({0, -4, 0});
    h.Frames(3);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Information, "Reset Item"));
    EXPECT_TRUE(Magnet().ActiveSelf());
    EXPECT_FLOAT_EQ(FieldRadius(), 10.0f);
    EXPECT_EQ(h.Find("buff_magnet"), nullptr) << "the pickup is used up all the same";
}

}  // namespace
