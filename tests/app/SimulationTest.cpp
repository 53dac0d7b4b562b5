/*
 * Runs the game's simulate command as a separate process and checks the files it leaves behind,
 * then checks the report figures and the progress line by calling their code directly. The process
 * tests share one fixture: Simulate writes into a named subdirectory of the test's own directory,
 * and the test reads the table, summary and save back from there. Sameness is shown by comparing
 * whole files of two simulations, so a value that varies from one run to the next would fail them.
 * The quartile, purchase and progress tests start no process and use hand-made values whose
 * results can be worked out on paper.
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

// Each test owns one directory, which the destructor removes with all simulations in it, also when
// an ASSERT ended the test early.
class SimulationTest : public testing::Test {
  protected:
    SimulationTest() : dir_(FreshTestDirectory()) {}
    ~SimulationTest() override { std::filesystem::remove_all(dir_); }

    // `out` is a name below dir_, in single quotes so that names with spaces, such as "other
    // seed", stay one argument. `arguments` is pasted in as it is, so it can hold several options
    // or a redirection.
    GameProcess Simulate(const std::string& out, const std::string& arguments) const {
        return GameProcess::Run("simulate --quiet " + arguments + " --out '" + (dir_ / out).string() + "'");
    }
    std::filesystem::path dir_;
};

TEST_F(SimulationTest, TheSameArgumentsPlayTheSameRunsAndWriteEveryOutput) {
    const std::string arguments = "--style skilled --runs 3 --seed 5 --shop cheapest";
    // ASSERT rather than EXPECT: everything below reads files that only a successful simulation
    // leaves.
    ASSERT_EQ(Simulate("first", arguments).exitCode, 0);
    ASSERT_EQ(Simulate("second", arguments).exitCode, 0);
    const std::string runs = FileText(dir_ / "first" / "runs.csv");
    EXPECT_EQ(FileText(dir_ / "second" / "runs.csv"), runs);

    std::istringstream lines(runs);
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);)
        rows.push_back(line);
    // The header and one row for each of the three runs; rows[3] below relies on this count.
    ASSERT_EQ(rows.size(), 4u);
    // The order of the columns matters as much as their names: the money is read below by its
    // position, moneyAfter being cell 11 counted from 0.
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
    // Splitting at commas drops an empty last cell, so 14 cells also means that the run's end is
    // filled in.
    ASSERT_EQ(cells.size(), 14u);
    // The save is searched as text, so key order and spacing count. The closing brace keeps a 12
    // from being found in a 120.
    const std::string moneyLeft = R"({"Key":"currentMoney","Value":)" + cells[11] + "}";
    EXPECT_NE(FileText(dir_ / "first" / "skorrwind.save").find(moneyLeft), std::string::npos) << moneyLeft;
    // file_size throws if the plot is missing; the size is only a floor, and the picture itself is
    // not looked at.
    for (const char* plot : {"coins-distance.png", "upgrades.png", "run-length.png"})
        EXPECT_GT(std::filesystem::file_size(dir_ / "first" / plot), 1000u) << plot;

    // Without this, a simulation that ignored its seed would pass the comparison of the first two.
    ASSERT_EQ(Simulate("other seed", "--style skilled --runs 3 --seed 6 --shop cheapest").exitCode, 0);
    EXPECT_NE(FileText(dir_ / "other seed" / "runs.csv"), runs);
}

// A directory that holds a save no simulation wrote may be a player's: it is left alone.
TEST_F(SimulationTest, ADirectoryHoldingAPlayersSaveIsRefused) {
    // The directory and its save have to be there before the simulation starts, as the refusal
    // depends on what it finds.
    std::filesystem::create_directories(dir_ / "player");
    std::ofstream(dir_ / "player" / "skorrwind.save") << "the player's own";
    EXPECT_EQ(Simulate("player", "--style idle --runs 1 --seed 1").exitCode, 2);
    EXPECT_EQ(FileText(dir_ / "player" / "skorrwind.save"), "the player's own");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "player" / "runs.csv"));
}

// A line break at the end of the text adds no empty row: "a\nb\n" gives two rows.
std::vector<std::string> Lines(const std::string& text) {
    std::istringstream lines(text);
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);)
        rows.push_back(line);
    return rows;
}

// summary.json without what the machine's pace decides.
nlohmann::json CareerSummary(const std::filesystem::path& dir) {
    nlohmann::json summary = nlohmann::json::parse(FileText(dir / "summary.json"));
    summary.erase("wallSeconds");
    summary.erase("timesRealTime");
    return summary;
}

// Each seed's career is the simulation `--seed K` plays, one career at a time or three at once,
// and the merged table holds their rows in the order of the seeds.
TEST_F(SimulationTest, ASweepPlaysEachSeedAsItsOwnSimulationWhateverTheJobs) {
    // The list is deliberately not in ascending order: 9,3-4 stands for the seeds 9, 3 and 4,
    // which tells the order given apart from a sorted one.
    const std::string arguments = "--style casual --runs 2 --shop cheapest --seeds 9,3-4";
    ASSERT_EQ(Simulate("one at a time", arguments + " --jobs 1").exitCode, 0);
    ASSERT_EQ(Simulate("three at once", arguments + " --jobs 3").exitCode, 0);
    ASSERT_EQ(Simulate("alone", "--style casual --runs 2 --shop cheapest --seed 3").exitCode, 0);
    EXPECT_EQ(FileText(dir_ / "one at a time" / "seed-3" / "runs.csv"),
              FileText(dir_ / "alone" / "runs.csv"));
    EXPECT_EQ(CareerSummary(dir_ / "one at a time" / "seed-3"), CareerSummary(dir_ / "alone"));

    // The merged table is rebuilt from the careers' own tables: one header and three times two
    // rows, seven lines in all.
    std::vector<std::string> expected;
    for (const char* seed : {"9", "3", "4"}) {
        const std::filesystem::path career = std::string("seed-") + seed;
        const std::string runs = FileText(dir_ / "one at a time" / career / "runs.csv");
        EXPECT_EQ(FileText(dir_ / "three at once" / career / "runs.csv"), runs) << seed;
        EXPECT_EQ(CareerSummary(dir_ / "three at once" / career),
                  CareerSummary(dir_ / "one at a time" / career));
        EXPECT_EQ(FileText(dir_ / "three at once" / career / "skorrwind.save"),
                  FileText(dir_ / "one at a time" / career / "skorrwind.save"));
        const std::vector<std::string> rows = Lines(runs);
        ASSERT_EQ(rows.size(), 3u) << seed;
        // The header is taken once, from the first career, with the seed column put in front.
        if (expected.empty()) expected.push_back("seed," + rows[0]);
        // Starts at 1 to skip each career's header. The inner parentheses make "," + rows[i] a
        // string first, since seed and "," are both plain character pointers and cannot be added.
        for (size_t i = 1; i < rows.size(); ++i)
            expected.push_back(seed + ("," + rows[i]));
    }
    const std::string merged = FileText(dir_ / "one at a time" / "runs.csv");
    EXPECT_EQ(Lines(merged), expected);
    EXPECT_EQ(FileText(dir_ / "three at once" / "runs.csv"), merged);
    // Careers of different seeds must differ, or the comparisons above would prove little.
    EXPECT_NE(FileText(dir_ / "one at a time" / "seed-9" / "runs.csv"),
              FileText(dir_ / "one at a time" / "seed-3" / "runs.csv"));
}

// One command line that must be refused; `message` is a part of the expected output, not the whole
// of it.
struct SweepError {
    const char* name;
    const char* arguments;
    const char* message;
};

// googletest finds this by the argument's type and prints the case's name instead of the struct's
// bytes.
void PrintTo(const SweepError& c, std::ostream* out) {
    *out << c.name;
}

// WithParamInterface adds only the parameter; TestWithParam would bring in a second testing::Test
// beside the one from SimulationTest.
class SweepErrorTest : public SimulationTest, public testing::WithParamInterface<SweepError> {};

TEST_P(SweepErrorTest, SaysWhatIsWrongAndPlaysNothing) {
    // 2>&1 puts the error output into game.out, where the message is looked for.
    const GameProcess game =
        Simulate("sweep", std::string("--style idle --runs 1 ") + GetParam().arguments + " 2>&1");
    EXPECT_EQ(game.exitCode, 2);
    EXPECT_NE(game.out.find(GetParam().message), std::string::npos) << game.out;
    // Not even the output directory exists, so the refusal comes before anything is written.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "sweep"));
}

// The edges are chosen with care: 4294967296 is 2^32, one more than 32 bits hold, and 1-3,2 names
// seed 2 a second time through the range. The names become part of the test names, so they keep to
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, SweepErrorTest,
    testing::Values(SweepError{"NoJobs", "--seeds 1-2 --jobs 0", "--jobs"},
                    SweepError{"JobsInWords", "--seeds 1-2 --jobs two", "--jobs"},
                    SweepError{"MoreJobsThanAnyMachine", "--seeds 1-2 --jobs 1025", "--jobs"},
                    SweepError{"RangeGoingDown", "--seeds 5-3", "a range goes up"},
                    SweepError{"EmptySeedInTheList", "--seeds 1,,2", "expected seeds"},
                    SweepError{"SeedTwice", "--seeds 1-3,2", "each seed at most once"},
                    SweepError{"SeedBeyond32Bits", "--seeds 4294967296", "expected seeds"},
                    SweepError{"NegativeSeed", "--seeds -1", "expected seeds"},
                    SweepError{"TooManySeeds", "--seeds 1-20000", "at most 10000 seeds"},
                    SweepError{"BothSeedAndSeeds", "--seed 1 --seeds 2-3", "excludes"},
                    SweepError{"NeitherSeedNorSeeds", "", "--seed or --seeds is required"}),
    [](const testing::TestParamInfo<SweepError>& info) { return std::string(info.param.name); });

struct QuartileCase {
    const char* name;
    std::vector<double> values;
    std::vector<double> expected;  // min, q1, median, q3, max
};

void PrintTo(const QuartileCase& c, std::ostream* out) {
    *out << c.name;
}

class QuartilesTest : public testing::TestWithParam<QuartileCase> {};

// A quartile sits at its fraction of the way from the first sorted value to the last. For 1, 2, 3,
// 4 the q1 position is 0.25 * 3 = 0.75, giving 1 + 0.75 * (2 - 1) = 1.75; q3 is at 2.25, giving
// 3.25. No values at all give zeros.
TEST_P(QuartilesTest, InterpolateBetweenTheClosestRanks) {
    const nlohmann::ordered_json q = SimulationReport::Quartiles(GetParam().values);
    const std::vector<double> got = {q["min"], q["q1"], q["median"], q["q3"], q["max"]};
    // Exact comparison works because the expected fractions, such as 1.75, have exact binary
    // forms.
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

// Makes one run per entry, numbered from 1; an entry is the total of levels owned by then, not
// those bought in that run.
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
    // The first total above 0 is in run 3, and the whole workshop of 4 levels is reached in run 5.
    const nlohmann::ordered_json bought = SimulationReport::Summary(RunsOwning({0, 0, 1, 3, 4}), {}, 4);
    EXPECT_EQ(bought["runsToFirstPurchase"], 3);
    EXPECT_EQ(bought["runsToWholeWorkshop"], 5);
    const nlohmann::ordered_json never = SimulationReport::Summary(RunsOwning({0, 0}), {}, 4);
    // Null, not 0 or the number of runs, marks a goal that was never reached.
    EXPECT_TRUE(never["runsToFirstPurchase"].is_null());
    EXPECT_TRUE(never["runsToWholeWorkshop"].is_null());
    EXPECT_EQ(never["ends"]["hit"], 2);
}

// The time left is the time per finished run times the runs to go: 40 s for 1 of 3 leaves 2 * 40 =
// 80 s, shown as 1:20. With nothing done there is no pace and so no ETA; once all are done the
// time taken stands there instead, 75 s as 1:15. The bar has 30 cells, so 1 of 3 fills 10.
TEST(ProgressBarTest, ShowsTheRunsDoneAndTheTimeLeftAtThePaceSoFar) {
    EXPECT_EQ(ProgressBar::Line(0, 10, 0.0, "runs"), "[..............................] 0/10 runs");
    EXPECT_EQ(ProgressBar::Line(5, 10, 10.0, "runs"), "[###############...............] 5/10 runs, ETA 0:10");
    EXPECT_EQ(ProgressBar::Line(1, 3, 40.0, "runs"), "[##########....................] 1/3 runs, ETA 1:20");
    EXPECT_EQ(ProgressBar::Line(3, 3, 75.0, "runs"), "[##############################] 3/3 runs, 1:15");
}

}  // namespace
