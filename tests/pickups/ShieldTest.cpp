/*
 * Tests the shield's hit points, its sounds and its answer to passable meteors. The static base
 * value says how many points a full shield has; solid contacts with the listed tags take one each,
 * and at zero the shield switches off and is filled again for its next use. Tests therefore set
 * the base first, switch the shield on, and then drop meteors or write the points directly.
 * Trigger contacts follow a separate path that costs no points and depends on the warp.
 */
#include <gtest/gtest.h>

#include <string>

#include "pickups/PowerupScene.hpp"
#include "pickups/Shield.hpp"
#include "run/RocketBehaviour.hpp"
#include "runtime/audio/AudioSource.hpp"
#include "runtime/data/Prefab.hpp"
#include "runtime/physics/Collider2D.hpp"

namespace {

class ShieldTest : public PowerupScene {
  protected:
    void SetUp() override {
        Load();
        h.Frame();
    }
    Shield& TheShield() { return h.Get<Shield>("Rocket/Shield"); }
    bool ShieldOn() { return h.Get("Rocket/Shield").ActiveSelf(); }
    void SwitchOn() {
        h.Get("Rocket/Shield").SetActive(true);
        h.Frame();
    }
    // A meteor dropped onto the shield from above; it breaks on it.
    void HitWith(const std::string& tag) {
        // The shield's top is at -4 + 1 = -3 and the meteor's lower edge at -2.4 - 0.3 = -2.7. The
        // gap of 0.3 takes 0.05 s at speed 6, so 0.4 s leaves ample time for the contact and the
        // removal.
        DropMeteor({0, -2.4f}, 6.0f, tag);
        h.Seconds(0.4f);
    }
    rt::AudioSource& Sound(const std::string& name) { return h.Get<rt::AudioSource>("Sounds/" + name); }
};

TEST_F(ShieldTest, HitsCostHitPointsUntilTheShieldGoesOffFullAgain) {
    struct Case {
        int base;
        int hits;
        bool onAfter;
        int pointsAfter;
    };
    for (const Case& k :
         {Case{1, 1, false, 1}, Case{3, 1, true, 2}, Case{3, 2, true, 1}, Case{3, 3, false, 3}}) {
        SCOPED_TRACE(std::to_string(k.base) + " hit points, " + std::to_string(k.hits) + " hits");
        Shield::baseHitpoints = k.base;
        SwitchOn();
        // The shield may still hold points from the round before, filled to a different base, so
        // it is refilled to the base just set.
        TheShield().RestartItem();
        // The break sound of an earlier round could still be playing and would be taken for one
        // from this round.
        Sound("ShieldBreak").Stop();
        for (int i = 0; i < k.hits; ++i)
            HitWith("meteor");
        EXPECT_EQ(ShieldOn(), k.onAfter);
        EXPECT_EQ(Sound("ShieldBreak").IsPlaying(), !k.onAfter) << "the bubble breaks audibly as it goes";
        EXPECT_EQ(TheShield().CurrentHitPoints(), k.pointsAfter);
        EXPECT_EQ(h.Find("Meteor"), nullptr) << "every meteor broke on the shield";
        EXPECT_FLOAT_EQ(Manager().CurrentFuel(), 100.0f) << "the rocket took no damage";
        h.Get("Rocket/Shield").SetActive(false);
    }
}

TEST_F(ShieldTest, AShieldPickupWhileOnRefillsItAndKeepsItOn) {
    Shield::baseHitpoints = 3;
    SwitchOn();
    HitWith("meteor");
    HitWith("satellite");
    // A meteor and a satellite took one point each from 3, so the refill to 3 below is a visible
    // change.
    ASSERT_EQ(TheShield().CurrentHitPoints(), 1);
    rt::Prefab("buff_shield").Instantiate({0, -4, 0});
    h.Frames(3);
    EXPECT_EQ(TheShield().CurrentHitPoints(), 3);
    EXPECT_TRUE(ShieldOn());
    EXPECT_FALSE(log.Contains(rt::LogLevel::Information, "Reset Item")) << "the shield has its own refresh";
}

TEST_F(ShieldTest, WritingZeroSwitchesItOffLikeALastHit) {
    Shield::baseHitpoints = 2;
    SwitchOn();
    // Started by hand, so that the silence checked below means it was stopped and not that it
    // never played.
    Sound("ShieldUp").Play();
    TheShield().SetCurrentHitPoints(0);
    EXPECT_FALSE(ShieldOn());
    EXPECT_EQ(TheShield().CurrentHitPoints(), 2);
    EXPECT_FALSE(Sound("ShieldUp").IsPlaying()) << "the activation sound stops with the shield";
    EXPECT_TRUE(Sound("ShieldBreak").IsPlaying());
}

TEST_F(ShieldTest, OnlyTheCollideTagsCostAHitAndEachPlaysTheHitSound) {
    struct Case {
        const char* tag;
        int pointsAfter;
    };
    Shield::baseHitpoints = 5;
    SwitchOn();
    TheShield().RestartItem();
    // Holds the count before the current hit. The hit sound is expected exactly when the count
    // falls: 5 to 4 and 4 to 3, but not when the UFO and the weight leave it at 3.
    int points = 5;
    for (const Case& k : {Case{"meteor", 4}, Case{"satellite", 3}, Case{"UFO", 3}, Case{"weight", 3}}) {
        SCOPED_TRACE(k.tag);
        Sound("ShieldHit").Stop();
        HitWith(k.tag);
        EXPECT_EQ(TheShield().CurrentHitPoints(), k.pointsAfter);
        EXPECT_EQ(Sound("ShieldHit").IsPlaying(), k.pointsAfter < points);
        points = k.pointsAfter;
    }
}

// A meteor the weight made passable drifts into the shield: outside a warp it is handed its own
// collider and ignores the contact; during a warp every such contact is a hit.
TEST_F(ShieldTest, APassableMeteorInsideTheShieldBreaksOnlyDuringAWarp) {
    for (const bool warp : {false, true}) {
        SCOPED_TRACE(warp ? "in a warp" : "no warp");
        SwitchOn();
        if (warp) {
            OwnBoosters(UpgradeTypes::HEADSTART, 1);
            RocketBehaviour::SetIsWarpActive(true);
        }
        log.Clear();
        // The meteor spans x = 0.45 to 1.05, so it overlaps the shield of radius 1 but stays clear
        // of the rocket's box, which ends at 0.25.
        rt::GameObject& meteor = DropMeteor({0.75f, -4.0f});
        // Made a trigger before the first frame, so the shield never meets it as a solid body,
        // which would cost a point.
        meteor.GetComponent<rt::Collider2D>()->SetIsTrigger(true);
        h.Frames(4);
        EXPECT_TRUE(log.Contains(rt::LogLevel::Information, "Shield Collide"));
        EXPECT_EQ(h.Find("Meteor") != nullptr, !warp);
        EXPECT_EQ(TheShield().CurrentHitPoints(), 1) << "no hit point is lost to a trigger contact";
        // Outside a warp the meteor survives; left in place, it would be found in the next round
        // and hide that round's result.
        if (h.Find("Meteor")) rt::Engine::Current().Destroy(h.Find("Meteor"));
        h.Frame();
    }
}

TEST_F(ShieldTest, ItsSoundsStopAtGameOverAndFollowThePause) {
    SwitchOn();
    Sound("ShieldHit").Play();
    Sound("ShieldUp").Play();
    Sound("ShieldBreak").Play();
    Manager().PauseAllAudioEvent.Raise(true);
    EXPECT_TRUE(Sound("ShieldHit").IsPaused());
    EXPECT_TRUE(Sound("ShieldUp").IsPaused());
    EXPECT_TRUE(Sound("ShieldBreak").IsPaused());
    // The pause is lifted before game over, so the silence at the end comes from the sounds being
    // stopped and not from their still being paused.
    Manager().PauseAllAudioEvent.Raise(false);
    EXPECT_TRUE(Sound("ShieldUp").IsPlaying());
    EXPECT_TRUE(Sound("ShieldBreak").IsPlaying());
    Manager().GameOverEvent.Raise();
    EXPECT_FALSE(Sound("ShieldHit").IsPlaying());
    EXPECT_FALSE(Sound("ShieldUp").IsPlaying());
    EXPECT_FALSE(Sound("ShieldBreak").IsPlaying());
}

}  // namespace
