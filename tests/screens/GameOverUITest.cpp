/*
 * Follows a run from its end to the scene the player leaves for. The tests force the end by
 * emptying the tank, then read the panel's labels, the saved player totals and the global state
 * that the end of a run changes. The exit tests go on to press a button, and check what happens at
 * once and what holds after the new scene has loaded. Time scale, warp factor, booster slots and
 * the workshop flag are read through static calls, so they are not tied to one scene's objects.
 */
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

#include "run/CoinManager.hpp"
#include "run/RocketBehaviour.hpp"
#include "runtime/core/Time.hpp"
#include "runtime/ui/Text.hpp"
#include "screens/Homescreen.hpp"
#include "screens/RunScreensFixture.hpp"

namespace {

// Ends in a slash so that a child's name can be appended directly.
constexpr const char* kPanel = "HUD/GameOverPanel/Panel/";

class GameOverUITest : public RunScreensFixture {
  protected:
    std::string Label(const char* name) { return Game().Get<rt::Text>(std::string(kPanel) + name).GetText(); }
    // Distance and fuel are set before a single frame, in which the empty tank is noticed and the
    // distance is taken as final. A failed ASSERT leaves only this helper, not the test that
    // called it.
    void EndRunAt(float distance) {
        PastCountdown();
        Run().SetDistance(distance);
        Run().SetCurrentFuel(0.0f);
        Game().Frame();
        ASSERT_TRUE(Run().IsGameOver());
    }
};

TEST_F(GameOverUITest, TheEmptyTankFreezesTheRunAndShowsThePanel) {
    EnterRun();
    EndRunAt(3.0f);
    EXPECT_TRUE(Shown("HUD/GameOverPanel"));
    EXPECT_FALSE(Shown("HUD/Hud"));
    EXPECT_FALSE(Shown("HUD/Hud/Pause"));
    EXPECT_TRUE(Halted());
    EXPECT_FALSE(GameManager::InRun);
    EXPECT_FLOAT_EQ(rt::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(Music().IsPaused());
}

// `run` is the distance as driven, `points` the label expected for it, and the other numbers are
// whole kilometres.
struct DistanceCase {
    const char* name;
    int bestBefore;
    float run;
    const char* points;
    int addedToTotal;
    int bestAfter;
    bool newBest;
};

// GoogleTest finds this by its argument type and prints the case's name instead of its raw bytes.
void PrintTo(const DistanceCase& c, std::ostream* out) {
    *out << c.name;
}

class GameOverDistanceTest : public GameOverUITest, public testing::WithParamInterface<DistanceCase> {};

// Whole kilometres, truncated; the best is replaced only by a longer run.
TEST_P(GameOverDistanceTest, ShowsTheWholeKilometresBesideTheBest) {
    const DistanceCase& c = GetParam();
    EnterRun();
    // Totals start from known non-zero values, so that adding to them can be told from overwriting
    // them: 12.9 km must turn 100 into 112, and 4 deaths into 5.
    Player().SetHighestDistance(c.bestBefore);
    Player().SetTotalDistance(100);
    Player().SetDeaths(4);
    EndRunAt(c.run);
    EXPECT_EQ(Label("Points"), c.points);
    EXPECT_EQ(Player().TotalDistance(), 100 + c.addedToTotal);
    EXPECT_EQ(Player().HighestDistance(), c.bestAfter);
    EXPECT_EQ(Label("Best"), "BEST " + std::to_string(c.bestAfter) + " KM");
    EXPECT_EQ(Shown(std::string(kPanel) + "NewBest"), c.newBest);
    EXPECT_EQ(Player().Deaths(), 5);
}

// An equal distance is not a new best, nor is 0.4 km against a best of 0, since both sides are
// compared as whole kilometres. NaN must count as 0 and leave the best at 7; converting it
// straight to an integer is undefined in C++.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameOverDistanceTest,
    testing::Values(DistanceCase{"LongerThanTheBest", 5, 12.9f, "12 KM", 12, 12, true},
                    DistanceCase{"EqualToTheBest", 12, 12.9f, "12 KM", 12, 12, false},
                    DistanceCase{"ShorterThanTheBest", 40, 12.9f, "12 KM", 12, 40, false},
                    DistanceCase{"NoDistance", 0, 0.4f, "0 KM", 0, 0, false},
                    DistanceCase{"NotANumber", 7, std::numeric_limits<float>::quiet_NaN(), "0 KM", 0, 7,
                                 false}),
    [](const testing::TestParamInfo<DistanceCase>& info) { return std::string(info.param.name); });

// The panel counts every coin the run earned: those that reached the counter and those still flying
// when the tank ran dry, which are credited as the run ends.
TEST_F(GameOverUITest, ShowsTheCoinsTheRunEarnedTheOnesInFlightIncluded) {
    EnterRun();
    PastCountdown();
    CoinManager& coins = *Run().CoinM();
    // These three get 1.5 seconds to reach the counter, confirmed before two more are added, so
    // the panel has to show 3 + 2.
    coins.AddCoins({0.0f, 0.0f, 0.0f}, 3);
    Game().Seconds(1.5f);
    ASSERT_EQ(coins.CoinsCollected(), 3) << "arrived";
    coins.AddCoins({0.0f, 0.0f, 0.0f}, 2);
    Game().Frame();
    EndRunAt(4.0f);
    EXPECT_EQ(Label("Coins"), "+5 COINS");
    Game().Frames(3);
    EXPECT_EQ(Label("Coins"), "+5 COINS") << "no coin arrives twice";
}

// `workshop` tells apart the two exits that load the same scene.
struct ExitCase {
    const char* name;
    const char* button;
    const char* scene;
    bool workshop;
};

void PrintTo(const ExitCase& c, std::ostream* out) {
    *out << c.name;
}

class GameOverExitTest : public GameOverUITest, public testing::WithParamInterface<ExitCase> {};

TEST_P(GameOverExitTest, EveryExitDropsTheBoostersRestartsTheMusicAndLoadsItsScene) {
    const ExitCase& c = GetParam();
    Launch();
    // The shields and their slot are set before the scene loads, so the run starts with them.
    Player().TemporaryItemsOwned().ReplaceValue(UpgradeTypes::NUMSHIELDS, 2);
    BoosterSlots::Set({UpgradeTypes::NUMSHIELDS, UpgradeTypes::NONE});
    Game().LoadSceneFile("RocketScene");
    EndRunAt(3.0f);
    // Set after the run has ended, so the zero expected below can only come from the exit itself.
    RocketBehaviour::SetCurrentWarpSpeedFactor(0.7f);
    ASSERT_TRUE(Music().IsPaused());

    Press(std::string(kPanel) + c.button);
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_EQ(Held(UpgradeTypes::NUMSHIELDS), 0);
    EXPECT_EQ(BoosterSlots::Taken(), (BoosterSlots::Slots{UpgradeTypes::NONE, UpgradeTypes::NONE}));
    EXPECT_FALSE(GameManager::InRun);
    EXPECT_FLOAT_EQ(RocketBehaviour::CurrentWarpSpeedFactor(), 0.0f);
    EXPECT_EQ(Homescreen::OpenWorkshop(), c.workshop);
    // Checked before the load finishes, while the run's panel can still be looked up. Again must
    // be disabled whichever button was pressed.
    EXPECT_TRUE(Shown("HUD/Loading"));
    EXPECT_FALSE(Game().Get<rt::Button>(std::string(kPanel) + "Again").Interactable());
    AwaitLoad();
    EXPECT_EQ(Scene(), c.scene);
    // The end of the run had set this to 0; the next scene must not start frozen.
    EXPECT_FLOAT_EQ(rt::Time::TimeScale(), 1.0f);
    // Converted to a string because == on two char pointers would compare addresses. The workshop
    // panel is looked up only in the scene that is expected to have it.
    if (std::string(c.scene) == "Startscreen") {
        EXPECT_EQ(Shown("UI/Workshop"), c.workshop);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GameOverExitTest,
                         testing::Values(ExitCase{"PlayAgain", "Again", "BoosterSelection", false},
                                         ExitCase{"Menu", "Menu", "Startscreen", false},
                                         ExitCase{"Workshop", "Workshop", "Startscreen", true}),
                         [](const testing::TestParamInfo<ExitCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
