#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "SessionFixture.hpp"
#include "common/ClassWideState.hpp"

namespace {

// A new player's slow, hesitant hand, played from input scripts of its own (data/slow-hand-*.json:
// eased drags between random points of the lower field at 3-9 world units a second, the finger
// resting between them), each on ten seeds with a save that owns nothing. Its runs must last one to
// two minutes and pay it a few coins: what the run scene's values are tuned for.
class SlowHandTest : public SessionFixture {
  protected:
    static constexpr int kHands = 5;
    static constexpr int kSeeds = 10;

    nlohmann::json PlayRun(int hand, int seed) {
        // Each run as the command line plays it: a new process's class-wide values, no save.
        ClassWideState::ResetAll();
        std::filesystem::remove(DataDir() / "skorrwind.save");
        Options options = HeadlessRun();
        options.seed = static_cast<uint32_t>(seed);
        options.seconds = 140.0;
        options.inputFile = (std::filesystem::path(__FILE__).parent_path() / "data" /
                             ("slow-hand-" + std::to_string(hand) + ".json"))
                                .string();
        options.summary = true;
        testing::internal::CaptureStdout();
        EXPECT_EQ(GameApp(options).Run(), 0);
        return nlohmann::json::parse(testing::internal::GetCapturedStdout());
    }
    static double Median(std::vector<double> values) {
        std::sort(values.begin(), values.end());
        const size_t n = values.size();
        return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
    }
};

TEST_F(SlowHandTest, ItsRunsLastOneToTwoMinutesAndPayAFewCoins) {
    std::vector<double> seconds;
    std::vector<double> coins;
    for (int hand = 1; hand <= kHands; ++hand) {
        for (int seed = 1; seed <= kSeeds; ++seed) {
            const nlohmann::json summary = PlayRun(hand, seed);
            EXPECT_EQ(summary["runs"], 1)
                << "hand " << hand << ", seed " << seed << ": no second run started";
            EXPECT_EQ(summary["gameOver"], true) << "hand " << hand << ", seed " << seed << ": still flying";
            seconds.push_back(summary["runSeconds"].get<double>());
            coins.push_back(summary["runCoins"].get<double>());
        }
    }
    const double medianSeconds = Median(seconds);
    EXPECT_GE(medianSeconds, 60.0);
    EXPECT_LE(medianSeconds, 120.0);
    EXPECT_GE(Median(coins), 5.0);
    EXPECT_GT(*std::min_element(seconds.begin(), seconds.end()), 30.0) << "no run is over at once";
}

}  // namespace
