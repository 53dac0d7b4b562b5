#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "SessionFixture.hpp"
#include "common/ClassWideState.hpp"

namespace {

// Headless sessions of the run scene as the command line starts them, with --summary.
class SessionSummaryTest : public SessionFixture {
  protected:
    Options RunScene(long frames) const {
        Options options = HeadlessRun();
        options.frames = frames;
        return options;
    }
    // The summary line the session prints.
    nlohmann::json Summary(Options options) {
        options.summary = true;
        testing::internal::CaptureStdout();
        const int code = GameApp(options).Run();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(code, 0);
        return nlohmann::json::parse(out);
    }
    static std::string Bytes(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

// The test program has no counting allocator, so the allocation figure is left out.
TEST_F(SessionSummaryTest, ReportsTheWorstFrameAfterTheFirstAndNoAllocationsWithoutTheCounter) {
    const nlohmann::json summary = Summary(RunScene(30));
    ASSERT_TRUE(summary.contains("worstFrameMs"));
    const double worst = summary["worstFrameMs"].get<double>();
    EXPECT_GT(worst, 0.0);
    // A frame after the first is within the whole session's time.
    EXPECT_LT(worst, summary["wallSeconds"].get<double>() * 1000.0);
    EXPECT_FALSE(summary.contains("allocationsPerFrame"));
    EXPECT_EQ(summary["frames"], 30);
}

// Drawing every frame changes nothing the game does: the same state and the same last picture.
TEST_F(SessionSummaryTest, DrawingEveryFrameLeavesTheRunAndItsPictureAsTheyWere) {
    Options onlyTheLast = RunScene(45);
    onlyTheLast.screenshotFile = (DataDir() / "last.png").string();
    Options everyFrame = RunScene(45);
    everyFrame.screenshotFile = (DataDir() / "every.png").string();
    everyFrame.drawAll = true;
    nlohmann::json a = Summary(onlyTheLast);
    ClassWideState::ResetAll();
    std::filesystem::remove(DataDir() / "skorrwind.save");
    nlohmann::json b = Summary(everyFrame);
    for (const char* timing : {"wallSeconds", "worstFrameMs"}) {
        a.erase(timing);
        b.erase(timing);
    }
    EXPECT_EQ(a, b);
    const std::string last = Bytes(DataDir() / "last.png"), every = Bytes(DataDir() / "every.png");
    EXPECT_FALSE(last.empty());
    EXPECT_TRUE(last == every) << "the pictures differ";
}

std::vector<std::string> Members(const nlohmann::json& object) {
    std::vector<std::string> members;
    for (const auto& [member, value] : object.items())
        members.push_back(member);
    return members;
}

// Tools read the run's buffs and boosters by kind, every kind always present.
TEST_F(SessionSummaryTest, ARunReportsItsBuffsAndBoostersByKind) {
    const nlohmann::json summary = Summary(RunScene(30));
    EXPECT_EQ(Members(summary["buffsPicked"]), (std::vector<std::string>{"emp", "magnet", "shield"}));
    EXPECT_EQ(Members(summary["boostersUsed"]),
              (std::vector<std::string>{"HEADSTART", "NUMSHIELDS", "REFUEL"}));
    for (const char* table : {"buffsPicked", "boostersUsed"})
        for (const auto& [kind, count] : summary[table].items())
            EXPECT_EQ(count, 0) << kind;
}

// The run's play time leaves out the countdown: a session in the countdown has played none, and
// every further second of the run adds one.
TEST_F(SessionSummaryTest, TheRunsSecondsCountPlayNotTheCountdown) {
    std::vector<nlohmann::json> summaries;
    for (const long frames : {60L, 300L, 600L}) {
        ClassWideState::ResetAll();
        std::filesystem::remove(DataDir() / "skorrwind.save");
        summaries.push_back(Summary(RunScene(frames)));
        EXPECT_EQ(summaries.back()["runCoins"], summaries.back()["coinsCollected"]);
    }
    const auto seconds = [&summaries](size_t i) { return summaries[i]["runSeconds"].get<double>(); };
    EXPECT_EQ(seconds(0), 0.0) << "still counting down";
    EXPECT_GT(seconds(1), 0.0);
    EXPECT_LT(seconds(1), 5.0 - 2.0) << "the countdown of more than 2 s left out";
    EXPECT_NEAR(seconds(2) - seconds(1), 5.0, 1.5 / 60.0);
}

}  // namespace
