/*
 * Puts pickups beside and onto the rocket in a loaded run scene and checks what a touch sets off.
 * A test instantiates a pickup prefab at a world point and runs a few frames so that physics can
 * report contacts. It then reads the outcome from the buff objects under the rocket, the spawner's
 * count, the manager's tally or the captured log.
 */
#include <gtest/gtest.h>

#include <string>

#include "pickups/ItemPickup.hpp"
#include "pickups/PowerupScene.hpp"
#include "run/BuffItem.hpp"
#include "run/Spawner.hpp"
#include "runtime/audio/AudioSource.hpp"
#include "runtime/data/Prefab.hpp"
#include "runtime/render/SpriteRenderer.hpp"

namespace {

class ItemPickupTest : public PowerupScene {
  protected:
    void SetUp() override {
        Load();
        h.Frame();
    }
    BuffItem& Buff(const std::string& name) { return h.Get<BuffItem>("Rocket/" + name); }
};

// The shipped pickups, each with its own buff and picture, taken by the rocket like a spawned
// normal object: its place among the spawner's normal objects is freed when it goes.
TEST_F(ItemPickupTest, EachPickupShowsItsBuffAndSwitchesItOnAtTheRocketsTouch) {
    struct Case {
        const char* pickup;
        const char* buff;
        const char* picture;
    };
    // Runs on through the loop, as the scene and its tally are not reloaded between passes: the
    // three passes expect 1, 2 and 3.
    int taken = 0;
    for (const Case& k :
         {Case{"buff_magnet", "Magnet", "buff_magnet"}, Case{"buff_shield", "Shield", "buff_shield"},
          Case{"buff_emp", "EMPCharge", "buff_emp"}}) {
        SCOPED_TRACE(k.pickup);
        Spawner& spawner = h.Get<Spawner>("Spawner");
        // The pickup is not made by the spawner, so its place is counted by hand; the touch must
        // bring 1 back to 0.
        spawner.SetCurrentAmountNormalObjects(1);
        rt::GameObject& pickup = rt::Prefab(k.pickup).Instantiate({2, 0, 0});
        EXPECT_EQ(pickup.GetComponentInChildren<rt::SpriteRenderer>()->GetSprite().Name(), k.picture);
        h.Frames(3);
        EXPECT_FALSE(h.Get("Rocket/" + std::string(k.buff)).ActiveSelf()) << "not taken from afar";

        pickup.transform().SetPosition({0, -4, 0});
        // Silenced first, so that a sound still playing from the pass before cannot pass for this
        // pickup's.
        h.Get<rt::AudioSource>("Sounds/Pickup").Stop();
        h.Frames(3);
        EXPECT_TRUE(h.Get("Rocket/" + std::string(k.buff)).ActiveSelf());
        EXPECT_EQ(Buff(k.buff).TimesPicked(), 1);
        EXPECT_TRUE(h.Get<rt::AudioSource>("Sounds/Pickup").IsPlaying());
        EXPECT_EQ(h.Find(k.pickup), nullptr);
        EXPECT_EQ(spawner.CurrentAmountNormalObjects(), 0);
        EXPECT_EQ(Manager().Tally().Destroyed().at("buff"), ++taken) << "the summary counts pickups taken";
    }
}

TEST_F(ItemPickupTest, OnlyTheRocketTakesIt) {
    // The stone stands right on the pickup's point while the rocket is over four units away, so a
    // contact can only come from the stone.
    Load(R"(, {"name": "Stone", "tag": "meteor", "position": [2, 0], "components": [
        {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 0.3}]})");
    rt::Prefab("buff_shield").Instantiate({2, 0, 0});
    h.Frames(4);
    EXPECT_NE(h.Find("buff_shield/Pickup"), nullptr);
    EXPECT_FALSE(h.Get("Rocket/Shield").ActiveSelf());
}

// A pickup naming a buff the run does not list, or without a picture for it, is reported; it
// gives nothing and stays where it is.
TEST_F(ItemPickupTest, APickupForAnUnlistedBuffIsReportedAndStays) {
    // The run lists buffs 0 to 2: 3 lies one past the end and -1 just before the start.
    for (const int buff : {3, -1}) {
        SCOPED_TRACE(buff);
        rt::GameObject& pickup = rt::Prefab("buff_magnet").Instantiate({0, -4, 0});
        auto& item = *pickup.GetComponentInChildren<ItemPickup>();
        log.Clear();
        item.SetChosenBuff(buff);
        EXPECT_TRUE(log.Contains(rt::LogLevel::Error,
                                 "The pickup Pickup has no picture for buff " + std::to_string(buff)));
        // The missing picture is reported by SetChosenBuff itself, the missing buff only after
        // frames in which the pickup lies on the rocket.
        h.Frames(3);
        EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "The pickup Pickup names buff " + std::to_string(buff) +
                                                          ", which the run does not have"));
        EXPECT_NE(h.Find("buff_magnet/Pickup"), nullptr);
        EXPECT_FALSE(h.Get("Rocket/Magnet").ActiveSelf());
        // The pickup was not used up, so it is removed by hand; left there, it would satisfy the
        // next pass's Find.
        rt::Engine::Current().Destroy(&pickup);
        h.Frame();
    }
}

}  // namespace
