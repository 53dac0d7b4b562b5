/*
 * Checks the simulate command from outside and the parts behind its output from inside. The first
 * tests launch the game's program through GameProcess, let each simulation write into a
 * subdirectory of the test's own directory, and read back the tables, summary, save and plots. The
 * later ones call SimulationReport and ProgressBar directly with small hand-made inputs, so their
 * figures can be worked out by hand.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "TestFiles.hpp"
#include "app/ProgressBar.hpp"
#include "app/SimulationReport.hpp"
#include "bot/GameProcess.hpp"

namespace {

class SimulationTest : public testing::Test {
  protected:
    SimulationTest() : dir_(FreshTestDirectory()) {}
    ~SimulationTest() override { std::filesystem::remove_all(dir_); }

    // The output path is quoted for the shell because names such as "other seed" hold a space; the
    // arguments are left unquoted so that the shell splits them into words.
    GameProcess Simulate(const std::string& out, const std::string& arguments) const {
        return GameProcess::Run("simulate --quiet " + arguments + " --out '" + (dir_ / out).string() + "'");
    }
    std::filesystem::path dir_;
};

TEST_F(SimulationTest, TheSameArgumentsPlayTheSameRunsAndWriteEveryOutput) {
    const std::string arguments = "--style skilled --runs 3 --seed 5 --shop cheapest";
    // ASSERT rather than EXPECT, since everything below reads files that a failed simulation may
    // not have written.
    ASSERT_EQ(Simulate("first", arguments).exitCode, 0);
    ASSERT_EQ(Simulate("second", arguments).exitCode, 0);
    const std::string runs = FileText(dir_ / "first" / "runs.csv");
    EXPECT_EQ(FileText(dir_ / "second" / "runs.csv"), runs);

    std::istringstream lines(runs);
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);)
        rows.push_back(line);
    // One header row and one row for each of the three runs.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0],
              "run,seconds,distance,coins,meteor,satellite,ufo,jelly,canister,buff,boostersUsed,moneyAfter,"
              "upgradesOwned,end");
    const nlohmann::json summary = nlohmann::json::parse(FileText(dir_ / "first" / "summary.json"));
    EXPECT_EQ(summary["runs"], 3);
    EXPECT_EQ(summary["style"], "skilled");
    EXPECT_GT(summary["seconds"]["median"].get<double>(), 0.0);
    EXPECT_LE(summary["seconds"]["q1"].get<double>(), summary["seconds"]["median"].get<double>());
    // The save file in the directory holds the progress: the coins the last row says are left.
    std::istringstream lastRow(rows[3]);
    std::vector<std::string> cells;
    for (std::string cell; std::getline(lastRow, cell, ',');)
        cells.push_back(cell);
    // One cell for each column of the header. Counted from 0, cell 11 is moneyAfter, which is used
    // next.
    ASSERT_EQ(cells.size(), 14u);
    // This is matched as plain text, so it relies on the save having no spaces inside the entry.
    // The closing brace keeps an amount of 12 from matching 120.
    const std::string moneyLeft = R"({"Key":"currentMoney","Value":)" + cells[11] + "}";
    EXPECT_NE(FileText(dir_ / "first" / "skorrwind.save").find(moneyLeft), std::string::npos) << moneyLeft;
    for (const char* plot : {"coins-distance.png", "upgrades.png", "run-length.png"})
        EXPECT_GT(std::filesystem::file_size(dir_ / "first" / plot), 1000u) << plot;

    // Only the seed differs from the first simulation, so different rows show that the seed
    // reaches the runs.
    ASSERT_EQ(Simulate("other seed", "--style skilled --runs 3 --seed 6 --shop cheapest").exitCode, 0);
    EXPECT_NE(FileText(dir_ / "other seed" / "runs.csv"), runs);
}

// A directory that holds a save no simulation wrote may be a player's: it is left alone.
TEST_F(SimulationTest, ADirectoryHoldingAPlayersSaveIsRefused) {
    std::filesystem::create_directories(dir_ / "player");
    std::ofstream(dir_ / "player" / "skorrwind.save") << "the player's own";
    // Besides the exit code, the untouched save and the absent runs.csv show that the refusal
    // comes before any of the output is written there.
    EXPECT_EQ(Simulate("player", "--style idle --runs 1 --seed 1").exitCode, 2);
    EXPECT_EQ(FileText(dir_ / "player" / "skorrwind.save"), "the player's own");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "player" / "runs.csv"));
}

struct QuartileCase {
    const char* name;
    std::vector<double> values;
    std::vector<double> expected;  // min, q1, median, q3, max
};

void PrintTo(const QuartileCase& c, std::ostream* out) {
    *out << c.name;
}

class QuartilesTest : public testing::TestWithParam<QuartileCase> {};

// The rank of a quartile is its fraction times (count - 1) in the sorted values. For 4, 1, 3, 2
// the sorted list is 1, 2, 3, 4 and q1 has rank 0.25 * 3 = 0.75, which lies three quarters of the
// way from 1 to 2: 1.75. The exact comparison holds because these results have exact binary forms.
TEST_P(QuartilesTest, InterpolateBetweenTheClosestRanks) {
    const nlohmann::ordered_json q = SimulationReport::Quartiles(GetParam().values);
    const std::vector<double> got = {q["min"], q["q1"], q["median"], q["q3"], q["max"]};
    EXPECT_EQ(got, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, QuartilesTest,
                         testing::Values(QuartileCase{"None", {}, {0, 0, 0, 0, 0}},
                                         QuartileCase{"One", {7}, {7, 7, 7, 7, 7}},
                                         QuartileCase{"FourUnsorted", {4, 1, 3, 2}, {1, 1.75, 2.5, 3.25, 4}},
                                         QuartileCase{"Five", {10, 20, 30, 40, 50}, {10, 20, 30, 40, 50}}),
                         [](const testing::TestParamInfo<QuartileCase>& info) {
                             return std::string(info.param.name);
                         });

// Makes one record per entry, numbered from 1, in which only the upgrades owned vary; the entries
// are totals after each run, not purchases.
std::vector<RunRecord> RunsOwning(const std::vector<int>& levels) {
    std::vector<RunRecord> runs;
    for (size_t i = 0; i < levels.size(); ++i) {
        RunRecord r;
        r.run = static_cast<int>(i) + 1;
        r.upgradesOwned = levels[i];
        r.end = "hit";
        runs.push_back(r);
    }
    return runs;
}

TEST(SimulationReportTest, CountsTheRunsUntilTheFirstLevelAndUntilTheWholeWorkshop) {
    // The last argument is the size of the whole workshop. The first total above 0 is in run 3 and
    // the total of 4 is reached in run 5; a goal that is never reached gives null, not 0.
    const nlohmann::ordered_json bought = SimulationReport::Summary(RunsOwning({0, 0, 1, 3, 4}), {}, 4);
    EXPECT_EQ(bought["runsToFirstPurchase"], 3);
    EXPECT_EQ(bought["runsToWholeWorkshop"], 5);
    const nlohmann::ordered_json never = SimulationReport::Summary(RunsOwning({0, 0}), {}, 4);
    EXPECT_TRUE(never["runsToFirstPurchase"].is_null());
    EXPECT_TRUE(never["runsToWholeWorkshop"].is_null());
    EXPECT_EQ(never["ends"]["hit"], 2);
}

// The bar has 30 cells, so 1 of 3 fills 10. One run in 40 s leaves two more at that pace, 80 s or
// 1:20. With no run done there is no pace and so no estimate, and a finished bar shows the time
// taken instead: 75 s is 1:15.
TEST(ProgressBarTest, ShowsTheRunsDoneAndTheTimeLeftAtThePaceSoFar) {
    EXPECT_EQ(ProgressBar::Line(0, 10, 0.0, "runs"), "[..............................] 0/10 runs");
    EXPECT_EQ(ProgressBar::Line(5, 10, 10.0, "runs"), "[###############...............] 5/10 runs, ETA 0:10");
    EXPECT_EQ(ProgressBar::Line(1, 3, 40.0, "runs"), "[##########....................] 1/3 runs, ETA 1:20");
    EXPECT_EQ(ProgressBar::Line(3, 3, 75.0, "runs"), "[##############################] 3/3 runs, 1:15");
}

}  // namespace
