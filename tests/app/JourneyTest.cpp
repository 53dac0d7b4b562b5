#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "app/SessionFixture.hpp"
#include "runtime/core/Application.hpp"

namespace {

// The shipped journey of a new player through the whole loop, played as the command line plays it:
// headless, with --seed 1, from the start screen and a fresh data directory, without a limit, so
// that only the script's quit button ends it.
class JourneyTest : public SessionFixture {
  protected:
    nlohmann::json PlayJourney() {
        Options options = HeadlessRun();
        options.scene.clear();
        options.inputFile = std::string(SKORRWIND_ASSET_DIR) + "/input/journey.json";
        options.summary = true;
        testing::internal::CaptureStdout();
        EXPECT_EQ(GameApp(options).Run(), 0);
        return nlohmann::json::parse(testing::internal::GetCapturedStdout());
    }
    int Saved(const nlohmann::json& save, const std::string& key) {
        for (const nlohmann::json& entry : save["intSaveData"]["list"])
            if (entry["Key"] == key) return entry["Value"].get<int>();
        ADD_FAILURE() << key << " is not in the save";
        return 0;
    }
};

TEST_F(JourneyTest, ANewPlayerGoesRoundTheLoopAndQuitsWithTheQuitButton) {
    const nlohmann::json summary = PlayJourney();
    EXPECT_TRUE(rt::Application::IsQuitting());
    EXPECT_EQ(log.Count("Quet"), 1) << "the start screen's quit button ended the session";
    EXPECT_EQ(summary["scene"], "Startscreen");
    EXPECT_EQ(summary["scenes"], (std::vector<std::string>{"Startscreen", "RocketScene", "BoosterSelection",
                                                           "RocketScene", "RocketScene", "Startscreen"}));
    EXPECT_EQ(summary["runs"], 3) << "the first run, the second and its restart";
    EXPECT_EQ(summary["purchases"], (std::vector<std::string>{"booster_refuel"}));
    // The last run's state, kept after its scene was left for the start screen.
    EXPECT_EQ(summary["boostersUsed"]["REFUEL"], 1);
    EXPECT_EQ(summary["gameOver"], false);

    ASSERT_TRUE(SaveExists());
    const nlohmann::json save = nlohmann::json::parse(ReadSave());
    EXPECT_EQ(Saved(save, "deaths"), 1);
    EXPECT_GT(Saved(save, "highestDistance"), 0);
    EXPECT_EQ(Saved(save, "highestDistance"), Saved(save, "totalDistance"));
    EXPECT_EQ(Saved(save, "currentMoney"), summary["money"].get<int>());
    EXPECT_EQ(save["firstPlayed"], false);
}

}  // namespace
