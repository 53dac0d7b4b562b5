/*
 * Plays the real run scene and checks what pausing, going to the background, restarting, leaving,
 * giving up and quitting do to the run, the player's data and the save. Tests enter the run
 * through the shared fixture, let game time pass, then press a panel button or call PauseMenu
 * directly. Much of the state is static and outlives a scene: the pause flag, the time scale, the
 * warp, the booster slots and the music. Tests that leave the run therefore check it right after
 * the action, while the old scene still stands, and often again once AwaitLoad has let the new one
 * in.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "run/CoinManager.hpp"
#include "run/RocketBehaviour.hpp"
#include "runtime/core/Application.hpp"
#include "runtime/core/Time.hpp"
#include "runtime/ui/Text.hpp"
#include "screens/RunScreensFixture.hpp"

namespace {

using PauseMenuTest = RunScreensFixture;

// At 0.5 seconds the start countdown is still on; at 3.5 it is over. The flag sets two
// expectations: CounterActive equals it after the pause, and Running is its opposite right after
// the resume.
struct PauseCase {
    const char* name;
    float secondsBeforePause;
    bool countdownStillRunning;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of its
// type. Failure messages then show the case's name instead of its raw bytes.
void PrintTo(const PauseCase& c, std::ostream* out) {
    *out << c.name;
}

class PauseAndResumeTest : public PauseMenuTest, public testing::WithParamInterface<PauseCase> {};

// A pause during the countdown leaves the switching on to the countdown; after it, resuming
// switches fuel use and spawning on again at once.
TEST_P(PauseAndResumeTest, ResumingGivesFuelUseAndSpawningBackToWhoeverOwnsThem) {
    const PauseCase& c = GetParam();
    EnterRun();
    Game().Seconds(c.secondsBeforePause);
    Press("HUD/Hud/Pause");
    EXPECT_TRUE(PauseMenu::isPaused);
    // The pause notes whether it cut into a countdown, and the resume clears the note. That is how
    // the resume knows whether to switch fuel and spawning on itself.
    EXPECT_EQ(Pause().CounterActive(), c.countdownStillRunning);
    // Halted is not simply the opposite of Running: it needs both fuel use and spawning off, while
    // Running needs both on. With only one of them on, both helpers return false.
    EXPECT_TRUE(Halted());
    EXPECT_FLOAT_EQ(rt::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(Shown("HUD/PausePanel"));
    EXPECT_FALSE(Shown("HUD/Countdown/Number"));
    EXPECT_TRUE(Music().IsPaused());
    // A wait of the run's routines that was under way when the pause began runs to its end first.
    Game().Seconds(1.1f);
    // Read only after that wait, since a routine finishing its last step could still change them.
    // The two seconds that follow must leave both exactly as they are.
    const float fuel = Run().CurrentFuel();
    const float distance = Run().Distance();
    Game().Seconds(2.0f);
    EXPECT_FLOAT_EQ(Run().CurrentFuel(), fuel) << "no fuel burns while paused";
    EXPECT_FLOAT_EQ(Run().Distance(), distance);

    Press("HUD/PausePanel/Panel/Resume");
    EXPECT_FALSE(PauseMenu::isPaused);
    EXPECT_FALSE(Pause().CounterActive());
    EXPECT_FLOAT_EQ(rt::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Shown("HUD/PausePanel"));
    EXPECT_TRUE(Shown("HUD/Countdown/Number"));
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_EQ(Running(), !c.countdownStillRunning);
    // Another 3.5 seconds cover whatever was left of the interrupted countdown. In the other case
    // the run is already going and has to stay so.
    PastCountdown();
    EXPECT_TRUE(Running()) << "the countdown ends the hold as it always does";
}

INSTANTIATE_TEST_SUITE_P(Cases, PauseAndResumeTest,
                         testing::Values(PauseCase{"DuringTheCountdown", 0.5f, true},
                                         PauseCase{"AfterTheCountdown", 3.5f, false}),
                         [](const testing::TestParamInfo<PauseCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // each name must be unique within the suite.
                             return std::string(info.param.name);
                         });

// BeingLeft is the short span in which the start screen has been asked for but the run scene is
// still the current one.
enum class RunState { Countdown, Running, Paused, Over, BeingLeft };

// goesToBackground is handed to the engine as it is: true for leaving the game, false for coming
// back. pausedAfter is expected of the pause flag and, unless the run is being left, of the panel
// too.
struct BackgroundCase {
    const char* name;
    RunState state;
    bool goesToBackground;
    bool pausedAfter;
};

void PrintTo(const BackgroundCase& c, std::ostream* out) {
    *out << c.name;
}

class BackgroundTest : public PauseMenuTest, public testing::WithParamInterface<BackgroundCase> {
  protected:
    // Countdown returns before any time has passed; the other states first wait the countdown out,
    // so that they start from a run that is going.
    void Reach(RunState state) {
        EnterRun();
        if (state == RunState::Countdown) return;
        PastCountdown();
        if (state == RunState::Paused) Pause().PauseGame();
        // An empty tank ends the run without touching the pause menu.
        if (state == RunState::Over) Run().SetCurrentFuel(0.0f);
        if (state == RunState::BeingLeft) {
            Pause().PauseGame();
            // The load is deliberately not awaited, so the notification arrives while it is still
            // pending.
            Pause().LoadMenu();
        }
    }
};

// A phone call opens the pause menu during a run; it leaves a paused, finished or departing run as
// it is, and coming back to the game does not resume.
TEST_P(BackgroundTest, GoingToTheBackgroundPausesOnlyARunGoingOn) {
    const BackgroundCase& c = GetParam();
    Reach(c.state);
    Game().engine().NotifyApplicationPause(c.goesToBackground);
    EXPECT_EQ(PauseMenu::isPaused, c.pausedAfter);
    if (c.state != RunState::BeingLeft) {
        EXPECT_EQ(Shown("HUD/PausePanel"), c.pausedAfter);
    } else {
        // A pause let in here would hold the time scale at 0 and take it along to the start
        // screen, so the load is completed and the scale checked there.
        AwaitLoad();
        EXPECT_EQ(Scene(), "Startscreen");
        EXPECT_FLOAT_EQ(rt::Time::TimeScale(), 1.0f);
    }
}

// Two rows pass false: coming back leaves a paused run paused and a running one running. So
// pausedAfter follows from the state before and not from the notification alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, BackgroundTest,
    testing::Values(BackgroundCase{"Running", RunState::Running, true, true},
                    BackgroundCase{"InTheCountdown", RunState::Countdown, true, true},
                    BackgroundCase{"AlreadyPaused", RunState::Paused, true, true},
                    BackgroundCase{"ComingBackWhilePaused", RunState::Paused, false, true},
                    BackgroundCase{"ComingBackWhileRunning", RunState::Running, false, false},
                    BackgroundCase{"Over", RunState::Over, true, false},
                    BackgroundCase{"BeingLeftForTheMenu", RunState::BeingLeft, true, false}),
    [](const testing::TestParamInfo<BackgroundCase>& info) { return std::string(info.param.name); });

TEST_F(PauseMenuTest, TheBackgroundPauseDuringTheCountdownLeavesTheStartToTheCountdown) {
    EnterRun();
    Game().Seconds(0.5f);
    Game().engine().NotifyApplicationPause(true);
    EXPECT_TRUE(Pause().CounterActive());
    // Calling PauseGame straight after the background pause must not switch fuel and spawning on
    // early; they come on only with the end of the countdown.
    Pause().PauseGame();
    EXPECT_TRUE(Halted());
    PastCountdown();
    EXPECT_TRUE(Running());
}

TEST_F(PauseMenuTest, RestartGivesBackTheCoinsAndBoostersTheRunBeganWithAndKeepsTheSlots) {
    Launch();
    // Coins, boosters and slots are set between launch and scene load, because the run records
    // what it began with as it starts. EnterRun would leave no room for that.
    Player().SetCurrentMoney(100);
    Player().TemporaryItemsOwned().ReplaceValue(UpgradeTypes::REFUEL, 2);
    BoosterSlots::Set({UpgradeTypes::REFUEL, UpgradeTypes::NONE});
    Game().LoadSceneFile("RocketScene");
    PastCountdown();
    // Uses one of the two refuels, and the next line stands for 60 coins collected. The restart
    // has to undo both: 1 goes back to 2, and 160 to 100.
    Press("HUD/Hud/Boosters/Slot1/Buttons/REFUEL");
    Player().SetCurrentMoney(160);
    ASSERT_EQ(Held(UpgradeTypes::REFUEL), 1);
    const int deaths = Player().Deaths();

    Pause().PauseGame();
    Press("HUD/PausePanel/Panel/Restart");
    EXPECT_FALSE(PauseMenu::isPaused);
    // Checked before the load completes: the restart itself gives everything back, so the new run
    // records the restored values.
    EXPECT_EQ(Player().CurrentMoney(), 100);
    EXPECT_EQ(Held(UpgradeTypes::REFUEL), 2);
    EXPECT_TRUE(Shown("HUD/Loading"));
    EXPECT_FALSE(Game().Get<rt::Button>("HUD/PausePanel/Panel/Menu").Interactable());
    AwaitLoad();
    EXPECT_EQ(Game().engine().OpenedScenes().back(), "RocketScene");
    // Three entries: the scene of the launch, the run, and the run again.
    EXPECT_EQ(Game().engine().OpenedScenes().size(), 3u) << "the run scene was loaded again";
    EXPECT_EQ(BoosterSlots::Taken(), (BoosterSlots::Slots{UpgradeTypes::REFUEL, UpgradeTypes::NONE}));
    EXPECT_EQ(Player().Deaths(), deaths) << "a restart counts no death";
    EXPECT_FLOAT_EQ(rt::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(Game().Get("HUD/Hud/Boosters/Slot1/Levels/L2").ActiveSelf())
        << "the new run holds two refuels";
}

// Coins released before the pause, still on their way (they take 0.6 to 1.1 s) when RESTART is
// pressed at one moment after another: none lands in the coins given back, nor in the coins the
// next run begins with, while the old run plays on as the new one loads.
struct CoinsAtRestart {
    // This many coins are released together, and every frame from first to last, both included, is
    // tried as the moment of the press. From 30 to 70 that makes 41 restarts per case.
    int coins;
    int firstPressFrame;
    int lastPressFrame;
};

class RestartWithCoinsInFlightTest : public PauseMenuTest,
                                     public testing::WithParamInterface<CoinsAtRestart> {};

TEST_P(RestartWithCoinsInFlightTest, NoCoinOfTheOldRunLandsAfterTheRestart) {
    const CoinsAtRestart& k = GetParam();
    Launch();
    Player().SetCurrentMoney(100);
    Game().LoadSceneFile("RocketScene");
    // One launch serves all presses: the scene loaded by one restart is the run of the next round.
    // The assertions are fatal because a stray coin would falsify every later round.
    for (int press = k.firstPressFrame; press <= k.lastPressFrame; ++press) {
        PastCountdown();
        Run().CoinM()->AddCoins({0, 2, 0}, k.coins);
        Game().Frames(press);
        Pause().PauseGame();
        Pause().RestartLevel();
        ASSERT_EQ(Player().CurrentMoney(), 100) << "pressed " << press << " frames after the release";
        // The old run keeps playing during these frames, which is when a coin still in flight
        // could land.
        AwaitLoad();
        ASSERT_EQ(Player().CurrentMoney(), 100) << "pressed " << press << " frames after the release";
        // The new run's own record is checked as well. A coin counted before it was taken would
        // come back with each later restart, even if the player's money looked right at first.
        ASSERT_EQ(Run().BeforeRun().Item("currentMoney"), 100) << "pressed " << press << " frames after";
    }
}

INSTANTIATE_TEST_SUITE_P(Batches, RestartWithCoinsInFlightTest,
                         testing::Values(CoinsAtRestart{1, 30, 70}, CoinsAtRestart{20, 30, 70}));

TEST_F(PauseMenuTest, RestartEndsAWarpUnderWay) {
    EnterRun();
    PastCountdown();
    // The warp is static state, set here directly without playing one. The load is not awaited
    // before the checks, so the reset has to come from RestartLevel and not from the new scene.
    RocketBehaviour::SetIsWarpActive(true);
    RocketBehaviour::SetCurrentWarpSpeedFactor(0.5f);
    Pause().PauseGame();
    Pause().RestartLevel();
    EXPECT_FALSE(RocketBehaviour::IsWarpActive());
    EXPECT_FLOAT_EQ(RocketBehaviour::CurrentWarpSpeedFactor(), 0.0f);
}

// The menu keeps the coins collected in the run and drops every booster; the start screen plays
// its own music, not the paused music of the run.
TEST_F(PauseMenuTest, TheMenuKeepsTheCoinsDropsTheBoostersAndPlaysTheMenuMusic) {
    Launch();
    Player().TemporaryItemsOwned().ReplaceValue(UpgradeTypes::HEADSTART, 2);
    Player().TemporaryItemsOwned().ReplaceValue(UpgradeTypes::REFUEL, 1);
    BoosterSlots::Set({UpgradeTypes::HEADSTART, UpgradeTypes::REFUEL});
    Game().LoadSceneFile("RocketScene");
    PastCountdown();
    Player().SetCurrentMoney(77);
    Pause().PauseGame();
    // Kept only for comparing addresses later; the object may be gone by then, so it must not be
    // dereferenced.
    rt::GameObject* runMusic = AudioManager::StaticMusicInstance();
    ASSERT_TRUE(Music().IsPaused());

    Press("HUD/PausePanel/Panel/Menu");
    EXPECT_FALSE(PauseMenu::isPaused);
    EXPECT_FALSE(GameManager::InRun);
    EXPECT_FLOAT_EQ(rt::Time::TimeScale(), 1.0f);
    AwaitLoad();
    EXPECT_EQ(Scene(), "Startscreen");
    // Unlike a restart, which would put the coins back to their count at the start of the run.
    EXPECT_EQ(Player().CurrentMoney(), 77);
    for (UpgradeTypes kind : {UpgradeTypes::REFUEL, UpgradeTypes::NUMSHIELDS, UpgradeTypes::HEADSTART})
        EXPECT_EQ(Held(kind), 0);
    EXPECT_EQ(BoosterSlots::Taken(), (BoosterSlots::Slots{UpgradeTypes::NONE, UpgradeTypes::NONE}));
    // Music() dereferences this pointer, so a missing instance has to stop the test first.
    ASSERT_NE(AudioManager::StaticMusicInstance(), nullptr);
    EXPECT_NE(AudioManager::StaticMusicInstance(), runMusic);
    EXPECT_TRUE(Music().IsPlaying());
}

TEST_F(PauseMenuTest, GivingUpEndsTheRunAndCountsIt) {
    EnterRun();
    PastCountdown();
    Game().Seconds(4.0f);
    Pause().PauseGame();
    // Totals are kept in whole units, so the distance is cut the same way: 12.7 would count as 12.
    // It is read while paused, when it no longer changes.
    const int distance = static_cast<int>(Run().Distance());
    // With a distance of 0 the total would match even if the run had not been counted.
    ASSERT_GT(distance, 0);
    Press("HUD/PausePanel/Panel/GiveUp");
    EXPECT_TRUE(Run().IsGameOver());
    EXPECT_FALSE(PauseMenu::isPaused);
    EXPECT_FALSE(Shown("HUD/PausePanel"));
    EXPECT_TRUE(Shown("HUD/GameOverPanel"));
    EXPECT_EQ(Player().Deaths(), 1);
    EXPECT_EQ(Player().TotalDistance(), distance);
}

// The game-over panel's title says how the run ended.
struct RunEnd {
    const char* name;
    bool givenUp;
    const char* title;
};

void PrintTo(const RunEnd& e, std::ostream* out) {
    *out << e.name;
}

class GameOverTitleTest : public PauseMenuTest, public testing::WithParamInterface<RunEnd> {};

TEST_P(GameOverTitleTest, TheTitleSaysHowTheRunEnded) {
    const RunEnd& e = GetParam();
    EnterRun();
    PastCountdown();
    if (e.givenUp) {
        Pause().PauseGame();
        Press("HUD/PausePanel/Panel/GiveUp");
    } else {
        // Taking away exactly what is left brings the fuel to 0, whatever the tank held.
        Run().LowerFuel(Run().CurrentFuel());
    }
    ASSERT_TRUE(Shown("HUD/GameOverPanel"));
    EXPECT_EQ(Game().Get<rt::Text>("HUD/GameOverPanel/Panel/Title").GetText(), e.title);
}

INSTANTIATE_TEST_SUITE_P(Ends, GameOverTitleTest,
                         testing::Values(RunEnd{"GivenUp", true, "GIVEN UP"},
                                         RunEnd{"OutOfFuel", false, "OUT OF FUEL"}),
                         [](const testing::TestParamInfo<RunEnd>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(PauseMenuTest, ARunGivenUpDuringTheCountdownStaysOver) {
    EnterRun();
    Game().Seconds(0.5f);
    Pause().PauseGame();
    // Ends the run while its countdown is still unfinished, so the countdown has to notice the end
    // before it switches fuel and spawning on.
    Pause().Crash();
    ASSERT_TRUE(Run().IsGameOver());
    PastCountdown();
    EXPECT_TRUE(Halted()) << "the countdown does not start a run that has ended";
    // Still one after the countdown's time has passed: the end is counted once.
    EXPECT_EQ(Player().Deaths(), 1);
    Pause().PauseGame();
    EXPECT_FALSE(PauseMenu::isPaused) << "a finished run is not paused";
}

TEST_F(PauseMenuTest, QuitSavesAndEndsTheGame) {
    EnterRun();
    PastCountdown();
    Player().SetCurrentMoney(42);
    Pause().PauseGame();
    Press("HUD/PausePanel/Panel/Quit");
    EXPECT_EQ(log.Count("Quit game"), 1);
    EXPECT_TRUE(rt::Application::IsQuitting());
    ASSERT_TRUE(SaveExists());
    // The closing brace belongs to the search: without it, 42 would also match a saved 420.
    EXPECT_NE(ReadSave().find(R"({"Key":"currentMoney","Value":42})"), std::string::npos);
}

// Setting a hook is what marks the game as unable to close, so one is needed although this path
// must not call it. A call is recorded as a failure of the running test.
void StartAgainNever() {
    ADD_FAILURE() << "the pause menu's power button only saves and leaves the run";
}

// Where the game cannot close (a page in a browser), the power button saves and goes back to the
// start screen, as the menu button does.
TEST_F(PauseMenuTest, WhereTheGameCannotCloseQuitSavesAndReturnsToTheStartScreen) {
    EnterRun();
    rt::Application::SetRestartInsteadOfClosing(&StartAgainNever);
    PastCountdown();
    Player().SetCurrentMoney(42);
    Pause().PauseGame();
    Press("HUD/PausePanel/Panel/Quit");
    // The save is checked before the load is awaited, so it has to be written by the press and not
    // by the start screen.
    EXPECT_FALSE(rt::Application::IsQuitting());
    ASSERT_TRUE(SaveExists());
    EXPECT_NE(ReadSave().find(R"({"Key":"currentMoney","Value":42})"), std::string::npos);
    AwaitLoad();
    EXPECT_EQ(Scene(), "Startscreen");
    // Flag and time scale are static, so without a reset the start screen would open paused.
    EXPECT_FALSE(PauseMenu::isPaused);
    EXPECT_FLOAT_EQ(rt::Time::TimeScale(), 1.0f);
}

}  // namespace
