/*
 * Opens the start scene's statistics panel by its button, closes it, changes the player's figures
 * and opens it again, to check that its labels are filled afresh at each opening.
 */
#include <gtest/gtest.h>

#include <string>

#include "progress/ProgressFixture.hpp"
#include "runtime/ui/Button.hpp"
#include "runtime/ui/Text.hpp"

namespace {

using StatsScreenTest = ProgressFixture;

TEST_F(StatsScreenTest, TheStatisticsPanelShowsTheLifetimeFiguresEachTimeItOpens) {
    LaunchScene("Startscreen");
    auto label = [&](const char* row) {
        return Game().Get<rt::Text>(std::string("UI/Statistics/") + row + "/Value").GetText();
    };
    auto open = [&] {
        Game().Get<rt::Button>("UI/Main/Stats").onClick.Invoke();
        // A failed ASSERT leaves only this lambda; the test body runs on to its label checks.
        ASSERT_TRUE(Game().Get("UI/Statistics").ActiveSelf());
    };
    open();
    EXPECT_EQ(label("Highest"), "0 KM");

    Game().Get<rt::Button>("UI/Statistics/Back").onClick.Invoke();
    // Five different figures, so that a label showing another row's figure fails.
    Player().SetTotalDistance(1234);
    Player().SetHighestDistance(321);
    Player().SetDeaths(17);
    Player().SetTotalGold(905);
    Player().SetDestroyedObjects(64);
    open();
    EXPECT_EQ(label("Total"), "1234 KM");
    EXPECT_EQ(label("Highest"), "321 KM");
    EXPECT_EQ(label("Runs"), "17");
    EXPECT_EQ(label("Gold"), "905");
    EXPECT_EQ(label("Destroyed"), "64");
}

}  // namespace
