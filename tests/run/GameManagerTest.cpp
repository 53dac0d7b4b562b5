/*
 * Drives the run's manager through fuel writes, events and simulated seconds, and checks what
 * follows on the labels, the fuel bar, the sounds and the saved player data. A fuel write is the
 * central path: it clamps the value, picks the colour, updates the bar, and starts or stops the
 * warning or ends the run. Fuel and distance advance by themselves only after BeginRun or when
 * their switches are set by hand. Time comes from the harness clock, so the number of ticks in a
 * test is exact.
 */
#include <gtest/gtest.h>

#include <string>

#include "RunSceneFixture.hpp"
#include "progress/PlayerData.hpp"
#include "run/FuelBar.hpp"
#include "run/RocketBehaviour.hpp"
#include "runtime/core/Log.hpp"
#include "runtime/ui/Image.hpp"
#include "runtime/ui/Slider.hpp"
#include "runtime/ui/Text.hpp"

namespace {

constexpr rt::Color kRed = rt::Color::FromBytes(222, 22, 22, 255);
constexpr rt::Color kPurple = rt::Color::FromBytes(124, 2, 180, 255);

class GameManagerTest : public RunTest {
  protected:
    void SetUp() override {
        RunTest::SetUp();
        // The speed ramp has tests of its own: here every distance step is the same.
        Load(R"(, "raisePercentage": 0)");
        h.Frame();
    }
    // Reads the Glow image, which takes its colour on a fuel write. The fills inside the bar's
    // segments are separate images.
    rt::Color FillColor() { return h.Get<rt::Image>("Canvas/Hud/Glow").GetColor(); }
    float BaseSlider() { return h.Get<rt::Slider>("Canvas/Hud/FuelBar/Base").Value(); }
    std::string Label(const std::string& path) { return h.Get<rt::Text>(path).GetText(); }
};

TEST_F(GameManagerTest, SetUpFillsTheTankAndShowsZeroDistanceWithoutTouchingTheBar) {
    EXPECT_TRUE(GameManager::InRun);
    EXPECT_FLOAT_EQ(Manager().CurrentFuel(), 100.0f);
    EXPECT_EQ(Label("Canvas/Distance"), "0 KM");
    EXPECT_EQ(Label("Canvas/Money"), "0");
    EXPECT_FLOAT_EQ(BaseSlider(), 0.0f) << "the bar keeps its authored look until the first write";
}

TEST_F(GameManagerTest, FuelAboveTheTankIsCutAndStopsTheLowFuelWarning) {
    // Started by hand, so that the write has a playing warning to stop.
    Sound("LowFuel").Play();
    Manager().SetCurrentFuel(150.0f);
    EXPECT_FLOAT_EQ(Manager().CurrentFuel(), 100.0f);
    EXPECT_EQ(FillColor(), rt::Color::White());
    EXPECT_FALSE(Sound("LowFuel").IsPlaying());
    EXPECT_FLOAT_EQ(BaseSlider(), 100.0f);
}

struct LowFuelCase {
    float fuel;
    bool red;
};

class LowFuelColour : public GameManagerTest, public ::testing::WithParamInterface<LowFuelCase> {};

// Halves round to the even neighbour: 29.5 -> 30 (a multiple of 3), 28.5 -> 28, 27.5 -> 28, 0.5 -> 0.
TEST_P(LowFuelColour, BlinksRedOnWholeUnitsNotDivisibleByThreeAndSoundsTheWarning) {
    const LowFuelCase c = GetParam();
    Manager().SetCurrentFuel(c.fuel);
    EXPECT_FLOAT_EQ(Manager().CurrentFuel(), c.fuel);
    EXPECT_EQ(FillColor(), c.red ? kRed : rt::Color::White()) << c.fuel;
    EXPECT_TRUE(Sound("LowFuel").IsPlaying());
    EXPECT_FLOAT_EQ(BaseSlider(), std::trunc(c.fuel)) << "the bar gets the whole units";
}

INSTANTIATE_TEST_SUITE_P(GameManager, LowFuelColour,
                         ::testing::Values(LowFuelCase{30.0f, false}, LowFuelCase{29.5f, false},
                                           LowFuelCase{29.0f, true}, LowFuelCase{28.5f, true},
                                           LowFuelCase{27.5f, true}, LowFuelCase{27.0f, false},
                                           LowFuelCase{0.5f, false}, LowFuelCase{1.5f, true}));

TEST_F(GameManagerTest, AnEmptyTankEndsTheRunOnceAndCrashesOnce) {
    int raised = 0;
    // Counts the calls through a pointer to the test's local variable, which must be set before
    // the event can be raised.
    struct Counter : rt::Behaviour {
        int* count = nullptr;
        void Count() { ++*count; }
    };
    auto& counter = h.engine().CreateObject("Counter").AddComponent<Counter>();
    counter.count = &raised;
    Manager().GameOverEvent.Add(&counter, &Counter::Count);

    // A value below zero is stored as 0 and ends the run just as an exact 0 does.
    Manager().SetCurrentFuel(-3.0f);
    EXPECT_FLOAT_EQ(Manager().CurrentFuel(), 0.0f);
    EXPECT_TRUE(Manager().IsGameOver());
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(Sound("Crash").IsPlaying());
    EXPECT_FALSE(Sound("LowFuel").IsPlaying()) << "no warning once the run is over";
    EXPECT_FLOAT_EQ(BaseSlider(), 0.0f);
    EXPECT_TRUE(h.Get("Canvas/GameOver").ActiveSelf());
    EXPECT_FALSE(h.Get("Canvas/Hud").ActiveSelf());
    EXPECT_FALSE(h.Get("Canvas/Pause").ActiveSelf());
    EXPECT_FALSE(GameManager::InRun);
    EXPECT_EQ(rt::Time::TimeScale(), 0.0f);

    // Silenced by hand: if a later write started the crash again, the sound would be playing at
    // the end.
    Sound("Crash").Stop();
    Manager().SetCurrentFuel(0.0f);
    // A refill after the end must not bring the run back, so 40 is dropped and the tank stays at
    // 0.
    Manager().SetCurrentFuel(40.0f);
    EXPECT_EQ(raised, 1) << "the run ends once";
    EXPECT_FLOAT_EQ(Manager().CurrentFuel(), 0.0f) << "a finished run keeps its empty tank";
    EXPECT_FALSE(Sound("Crash").IsPlaying()) << "the crash sounds once per run";
}

TEST_F(GameManagerTest, GameOverScreenShowsTheTruncatedDistanceAndCountsTheRun) {
    PlayerData& player = PlayerData::RequireInstance();
    // The best is set above the 10 this run will reach, so an unconditional overwrite would show.
    player.SetHighestDistance(12);
    BeginRun();
    // The steps fall about one and two seconds into the run, and the half second keeps the third
    // well away.
    h.Seconds(2.5f);  // two distance steps of 5
    Manager().SetCurrentFuel(0.0f);
    EXPECT_EQ(Label("Canvas/GameOver/Points"), "10 KM");
    EXPECT_EQ(player.TotalDistance(), 10);
    EXPECT_EQ(player.HighestDistance(), 12) << "a shorter run keeps the best";
    EXPECT_EQ(player.Deaths(), 1);
}

TEST_F(GameManagerTest, NothingBurnsOrCountsWhileTheRunIsHeldBack) {
    TheSpawner().SetSpawn(false);
    // Ten seconds would cover several ticks and steps if either loop were running.
    h.Seconds(10.0f);
    EXPECT_FLOAT_EQ(Manager().CurrentFuel(), 100.0f);
    EXPECT_FLOAT_EQ(Manager().Distance(), 0.0f);

    Manager().SetConsumeFuel(true);  // the spawner still does not spawn: fuel burns, distance waits
    h.Seconds(3.0f);
    EXPECT_LT(Manager().CurrentFuel(), 100.0f);
    EXPECT_FLOAT_EQ(Manager().Distance(), 0.0f);
}

TEST_F(GameManagerTest, FuelTicksOncePerSecondAndDistanceStepsBehindIt) {
    BeginRun();
    // Frames of a tenth of a second keep the first tick apart from the second one.
    h.clock().Set(0.1f);
    h.Frame();  // the first tick falls in the first frame of the run
    EXPECT_FLOAT_EQ(Manager().CurrentFuel(), 99.5f);
    EXPECT_FLOAT_EQ(BaseSlider(), 99.0f);
    // Three more ticks of 0.5 take 99.5 to 98. Distance waits before it counts, so it has made
    // three steps of 5 by now, one fewer than the four fuel ticks. The extra 0.05 carries the
    // clock past the third full second.
    h.Seconds(3.05f);
    EXPECT_FLOAT_EQ(Manager().CurrentFuel(), 98.0f);
    EXPECT_FLOAT_EQ(Manager().Distance(), 15.0f);
    EXPECT_EQ(Label("Canvas/Distance"), "15 KM");
}

// Distance gains one more step although the time scale is 0, so its wait runs on real time. The
// switches are looked at again only after that wait, which is why the second ten seconds add
// nothing.
TEST_F(GameManagerTest, PausedRunNeitherBurnsNorCountsButFinishesTheWaitUnderWay) {
    BeginRun();
    h.clock().Set(0.1f);
    h.Seconds(1.05f);
    // Taken in the middle of a wait, as the base for both comparisons below.
    const float fuel = Manager().CurrentFuel();
    const float distance = Manager().Distance();
    // What the pause menu does.
    PauseMenu::isPaused = true;
    Manager().SetConsumeFuel(false);
    TheSpawner().SetSpawn(false);
    rt::Time::SetTimeScale(0.0f);
    h.Seconds(10.0f);
    EXPECT_FLOAT_EQ(Manager().CurrentFuel(), fuel);
    EXPECT_FLOAT_EQ(Manager().Distance(), distance + 5.0f) << "the step under way ends during the pause";
    h.Seconds(10.0f);
    EXPECT_FLOAT_EQ(Manager().Distance(), distance + 5.0f);
}

TEST_F(GameManagerTest, JellyColourReachesTheFillAtTheNextFuelWrite) {
    // 50 lies well above the warning range, so the red blinking cannot mix with the jelly colour.
    Manager().SetCurrentFuel(50.0f);
    Manager().JellyOnRocketEvent.Raise(true);
    // The event only changes which colour the next write will use. The image itself still has the
    // old one.
    EXPECT_EQ(FillColor(), rt::Color::White());
    Manager().LowerFuel(0.5f);
    EXPECT_EQ(FillColor(), kPurple);
    Manager().JellyOnRocketEvent.Raise(false);
    Manager().AddFuel(1.0f);
    EXPECT_EQ(FillColor(), rt::Color::White());
}

TEST_F(GameManagerTest, EventsWithoutHandlersDoNothing) {
    Manager().BoosterUsedEvent.Raise(false);
    Manager().TimeTillBottomRaiseEvent.Raise(5.0f);
    EXPECT_FLOAT_EQ(Manager().CurrentFuel(), 100.0f);
}

TEST_F(GameManagerTest, PauseAndGameOverEventsReachTheManagersOwnSounds) {
    // Both sounds must be playing before the pause, or there would be nothing to pause and resume.
    Sound("LowFuel").Play();
    Sound("Refuel").Play();
    Manager().PauseAllAudioEvent.Raise(true);
    EXPECT_TRUE(Sound("LowFuel").IsPaused());
    EXPECT_TRUE(Sound("Refuel").IsPaused());
    Manager().PauseAllAudioEvent.Raise(false);
    EXPECT_TRUE(Sound("LowFuel").IsPlaying());
    // Raised directly with fuel still in the tank, so this covers the sounds' reaction to the
    // event and not the end of a run.
    Manager().GameOverEvent.Raise();
    EXPECT_FALSE(Sound("LowFuel").IsPlaying());
    EXPECT_FALSE(Sound("Refuel").IsPlaying());
}

// A run scene opened without player data (a scene under construction, a fuzzed one) runs on:
// nothing is recorded for a restart, no booster is held to use, and the run ends as usual.
using RunWithoutPlayerDataTest = RunTest;

// Built on the plain RunTest because the scene text has to be changed before the first load.
TEST_F(RunWithoutPlayerDataTest, HoldsNoBoostersAndEndsAsUsual) {
    std::string scene =
        RunSceneJson(R"(, "shieldObj": "Shield")", R"(, {"name": "Shield", "active": false})");
    const std::string player = R"({"name": "Player", "components": [{"type": "PlayerData"}]},)";
    // The text must match the fixture's scene to the letter. If it does not, find returns npos and
    // erase throws std::out_of_range, so the test cannot go on with the player data still in
    // place.
    scene.erase(scene.find(player), player.size());
    // Created before the scene loads, so it is listening when the boosters are refused.
    rt::LogCapture log;
    h.LoadScene(scene);
    h.Frame();
    // With an instance present the checks below would prove nothing, so the test stops here.
    ASSERT_EQ(PlayerData::instance(), nullptr);
    EXPECT_EQ(Manager().BeforeRun().Count(), 0u);

    // Half a tank leaves room for a refuel to show.
    Manager().SetCurrentFuel(50.0f);
    Manager().Refuel();
    EXPECT_FLOAT_EQ(Manager().CurrentFuel(), 50.0f);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Information, "Can't Refuel"));
    Manager().ActivateShield();
    EXPECT_FALSE(h.Get("Shield").ActiveSelf());
    EXPECT_TRUE(log.Contains(rt::LogLevel::Information, "No shields available"));

    Manager().SetCurrentFuel(0.0f);
    // A few more frames give anything that follows the end of the run the chance to happen without
    // player data.
    h.Frames(3);
    EXPECT_TRUE(Manager().IsGameOver());
    EXPECT_TRUE(h.Get("Canvas/GameOver").ActiveSelf());
}

}  // namespace
