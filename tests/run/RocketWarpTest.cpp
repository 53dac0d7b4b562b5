/*
 * Switches the warp on and off through its static calls and checks what follows: aura, sound, log,
 * spent headstarts, speed factor and flown distance. SetUp makes one frame last one wait of the
 * rocket, so a number of frames is also a number of easing steps. A test stocks headstarts first,
 * then starts the warp, then steps frames. The warp's state is static and outlives a scene, so the
 * base fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "RocketFixture.hpp"
#include "progress/PlayerData.hpp"
#include "run/RocketBehaviour.hpp"
#include "runtime/core/Log.hpp"

namespace {

class RocketWarpTest : public RunTest {
  protected:
    void SetUp() override {
        RunTest::SetUp();
        // The speed ramp has tests of its own: here every distance step is the same.
        Load(R"(, "raisePercentage": 0)", RocketObjectsJson());
        // The clock is set after this frame, so start-up does not run on the warp's wait time.
        h.Frame();
        h.clock().Set(RocketBehaviour::waitTime);
    }
    void OwnHeadstarts(int count) {
        PlayerData::RequireInstance().TemporaryItemsOwned().SetItem(UpgradeTypes::HEADSTART, count);
    }
    int Headstarts() {
        return PlayerData::RequireInstance().TemporaryItemsOwned().Item(UpgradeTypes::HEADSTART);
    }
    bool AuraOn() { return h.Get("Rocket/Aura").ActiveSelf(); }
    // Eases up to the target and waits there.
    void ReachFullSpeed() {
        OwnHeadstarts(1);
        RocketBehaviour::SetIsWarpActive(true);
        // With 2 at once and 2 a frame, 49 frames reach the cap of 100; the other 11 hold it,
        // unless the warp's length is flown sooner.
        h.Frames(60);
    }
    rt::LogCapture log;
};

TEST_F(RocketWarpTest, AHeadstartStartsTheWarpAndEasesUpByTwoEveryTwentiethOfASecond) {
    OwnHeadstarts(2);
    int used = 0;
    struct Listener : rt::Behaviour {
        int* used = nullptr;
        // A call with false adds 1 and one with true adds 100, so a total of 1 proves both the
        // single call and its value.
        void Used(bool value) { *used += value ? 100 : 1; }
    };
    auto& listener = h.engine().CreateObject("Listener").AddComponent<Listener>();
    listener.used = &used;
    Manager().BoosterUsedEvent.Add(&listener, &Listener::Used);

    RocketBehaviour::SetIsWarpActive(true);
    EXPECT_TRUE(RocketBehaviour::IsWarpActive());
    EXPECT_TRUE(AuraOn());
    EXPECT_EQ(Headstarts(), 1);
    EXPECT_EQ(used, 1) << "raised once, with false";
    EXPECT_TRUE(h.Get<rt::AudioSource>("RocketSounds/Hyper").IsPlaying());
    EXPECT_TRUE(log.Contains(rt::LogLevel::Information, "Headstart activated"));
    EXPECT_FLOAT_EQ(RocketBehaviour::CurrentWarpSpeedFactor(), 2.0f) << "the first step runs at once";

    // 2 + 24 * 2 = 50. Forty more steps would give 130, so the 100 below shows the cap.
    h.Frames(24);
    EXPECT_FLOAT_EQ(RocketBehaviour::CurrentWarpSpeedFactor(), 50.0f);
    h.Frames(40);
    EXPECT_FLOAT_EQ(RocketBehaviour::CurrentWarpSpeedFactor(), 100.0f);

    RocketBehaviour::SetIsWarpActive(true);
    EXPECT_EQ(Headstarts(), 1) << "a second warp does not start while one runs";
    EXPECT_TRUE(log.Contains(rt::LogLevel::Information, "No Hyperjump available"));
}

TEST_F(RocketWarpTest, WithoutAHeadstartNothingChanges) {
    OwnHeadstarts(0);
    RocketBehaviour::SetIsWarpActive(true);
    // Ten waits, so that an ease-up started in spite of the empty stock would show in the factor.
    h.Frames(10);
    EXPECT_FALSE(RocketBehaviour::IsWarpActive());
    EXPECT_FALSE(AuraOn());
    EXPECT_EQ(RocketBehaviour::CurrentWarpSpeedFactor(), 0.0f);
    EXPECT_EQ(log.Count("No Hyperjump available"), 1);
}

TEST_F(RocketWarpTest, EaseDownBlinksTheAuraAt70_40_28AndEndsAtExactlyZero) {
    ReachFullSpeed();
    struct Switch {
        float factor;
        bool on;
        bool operator==(const Switch&) const = default;
    };
    std::vector<Switch> switches;
    bool aura = AuraOn();
    RocketBehaviour::SetIsWarpActive(false);
    int steps = 0;
    // The bound of 100 turns a warp that does not end into a failed check instead of an endless
    // loop.
    for (; RocketBehaviour::IsWarpActive() && steps < 100; ++steps) {
        if (AuraOn() != aura)
            switches.push_back({RocketBehaviour::CurrentWarpSpeedFactor(), aura = AuraOn()});
        h.Frame();
    }
    // Noted without a comparison, so the last entry is the state in which the warp ended.
    switches.push_back({RocketBehaviour::CurrentWarpSpeedFactor(), AuraOn()});
    EXPECT_EQ(switches, (std::vector<Switch>{{97, false}, {70, true}, {40, false}, {28, true}, {0, false}}));
    // The factor falls from 100 by 3 a step: 10 steps to 70, 20 to 40, 24 to 28. After 33 steps 1
    // is left, and the 34th stops at zero instead of -2.
    EXPECT_EQ(steps, 34) << "1.7 s of 0.05 s steps";
    EXPECT_EQ(RocketBehaviour::CurrentWarpSpeedFactor(), 0.0f);
}

TEST_F(RocketWarpTest, EndingAWarpThatIsNotShownOnlyLogs) {
    RocketBehaviour::SetIsWarpActive(false);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Information, "hey"));
    EXPECT_FALSE(AuraOn());
    EXPECT_EQ(RocketBehaviour::CurrentWarpSpeedFactor(), 0.0f);
}

TEST_F(RocketWarpTest, InTheWarpDistanceStepsTwentyTimesAsOftenAndTheWarpEndsAfterItsLength) {
    GameManager::HeadstartLength = 40.0f;
    BeginRun();
    ReachFullSpeed();  // 3 s of 0.05 s steps: 60 steps of 5 while easing up and holding
    EXPECT_TRUE(RocketBehaviour::IsWarpActive());
    EXPECT_LT(RocketBehaviour::CurrentWarpSpeedFactor(), 100.0f) << "the length was flown: winding down";
    EXPECT_NEAR(Manager().Distance(), 300.0f, 10.0f);
    h.Frames(40);
    EXPECT_FALSE(RocketBehaviour::IsWarpActive());
    h.Seconds(0.5f);
    const float distance = Manager().Distance();
    h.Seconds(3.0f);
    EXPECT_NEAR(Manager().Distance(), distance + 15.0f, 5.0f) << "back to one step a second";
    // ResetClassWide does not cover this static, so later tests would inherit the 40.
    GameManager::HeadstartLength = 400.0f;
}

TEST_F(RocketWarpTest, TheUfoEntryIsTenPercentOfTheTankWhenTheRocketIsMade) {
    EXPECT_FLOAT_EQ(h.Get<RocketBehaviour>("Rocket").DamageTable().Item("UFO"), 10.0f);
    // Set before Load, because the entry is worked out as the rocket is made: a tenth of 140 is
    // 14.
    GameManager::StartFuel = 140.0f;
    Load("", RocketObjectsJson());
    EXPECT_FLOAT_EQ(h.Get<RocketBehaviour>("Rocket").DamageTable().Item("UFO"), 14.0f);
}

}  // namespace
