/*
 * Checks how command-line arguments become either Options or an exit code: 2 for a refused line, 0
 * for a request answered at once, no code when the session goes on. The parsing tests go through
 * Parse, which supplies the program's name and turns "no code" into -1. A table of refused lines
 * stands beside tests of accepted ones, so that some limits are held from both sides. The last
 * test fills Options by hand and runs GameApp, to see a session refused as it starts.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "app/CommandLine.hpp"
#include "app/GameApp.hpp"
#include "runtime/core/Log.hpp"

namespace {

// Parses the arguments after the program's name; the exit code parsing asks for, or -1 to go on.
int Parse(std::vector<std::string> args, Options& options) {
    // The name goes in before any pointer is taken: argv points into the strings of args, and a
    // later insert could move them and leave those pointers dangling.
    args.insert(args.begin(), "skorrwind");
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    // Captured and dropped, so that the expected usage errors don't clutter the test output.
    testing::internal::CaptureStderr();
    const std::optional<int> code = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options);
    testing::internal::GetCapturedStderr();
    return code ? *code : -1;
}

// The name becomes the last part of the test's name, so it must be unique in the table and hold
// only letters, digits and underscores.
struct HostileArguments {
    const char* name;
    std::vector<std::string> args;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// HostileArguments.
void PrintTo(const HostileArguments& c, std::ostream* out) {
    *out << c.name;
}

class HostileCommandLineTest : public testing::TestWithParam<HostileArguments> {};

TEST_P(HostileCommandLineTest, IsRefusedWithAUsageError) {
    Options options;
    EXPECT_EQ(Parse(GetParam().args, options), 2);
}

// Each simulate case spoils or leaves out one argument of a line that would otherwise pass. Two
// sit just past a limit: 10001 runs, and seed 4294967296, which is 2^32. The value 1e400 overflows
// a double, whose largest is about 1.8e308.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileCommandLineTest,
    testing::Values(
        HostileArguments{"SecondsNaN", {"--headless", "--seconds", "nan"}},
        HostileArguments{"SecondsInfinite", {"--headless", "--seconds", "inf"}},
        HostileArguments{"SecondsBeyondADouble", {"--headless", "--seconds", "1e400"}},
        HostileArguments{"SecondsOfCenturies", {"--headless", "--seconds", "1e12"}},
        HostileArguments{"SecondsNegative", {"--headless", "--seconds", "-1"}},
        HostileArguments{"FramesBeyond64Bits", {"--headless", "--frames", "99999999999999999999"}},
        HostileArguments{"FramesOfAFraction", {"--headless", "--frames", "2.5"}},
        HostileArguments{"FramesZero", {"--headless", "--frames", "0"}},
        HostileArguments{"FramesOfYears", {"--headless", "--frames", "10000000000"}},
        HostileArguments{"ScreenshotAtBeyond64Bits", {"--screenshot-at", "1e30"}},
        HostileArguments{"EmptyDataDirectory", {"--headless", "--data-dir", ""}},
        HostileArguments{"BotOfNoStyle", {"--headless", "--bot", "expert"}},
        HostileArguments{"BotScriptWithoutTheBot", {"--headless", "--bot-script", "s.json"}},
        HostileArguments{"SimulateNoRuns",
                         {"simulate", "--style", "casual", "--runs", "0", "--seed", "1", "--out", "d"}},
        HostileArguments{"SimulateRunsOfYears",
                         {"simulate", "--style", "casual", "--runs", "10001", "--seed", "1", "--out", "d"}},
        HostileArguments{"SimulateRunsOfAFraction",
                         {"simulate", "--style", "casual", "--runs", "2.5", "--seed", "1", "--out", "d"}},
        HostileArguments{"SimulateSeedNegative",
                         {"simulate", "--style", "casual", "--runs", "3", "--seed", "-1", "--out", "d"}},
        HostileArguments{
            "SimulateSeedBeyond32Bits",
            {"simulate", "--style", "casual", "--runs", "3", "--seed", "4294967296", "--out", "d"}},
        HostileArguments{"SimulateUnknownStyle",
                         {"simulate", "--style", "pro", "--runs", "3", "--seed", "1", "--out", "d"}},
        HostileArguments{
            "SimulateUnknownShop",
            {"simulate", "--style", "casual", "--runs", "3", "--seed", "1", "--out", "d", "--shop", "all"}},
        HostileArguments{"SimulateEmptyOut",
                         {"simulate", "--style", "casual", "--runs", "3", "--seed", "1", "--out", ""}},
        HostileArguments{"SimulateWithoutOut",
                         {"simulate", "--style", "casual", "--runs", "3", "--seed", "1"}}),
    [](const testing::TestParamInfo<HostileArguments>& info) { return std::string(info.param.name); });

// Runs and seed are the largest accepted; one more of either is refused in the table above.
TEST(CommandLineTest, TakesASimulationWithinItsBounds) {
    Options options;
    ASSERT_EQ(Parse({"simulate", "--style", "skilled", "--runs", "10000", "--seed", "4294967295", "--out",
                     "d", "--shop", "none", "--quiet"},
                    options),
              -1);
    // Asserted, not just expected, because the lines below dereference it.
    ASSERT_TRUE(options.simulate);
    EXPECT_EQ(options.simulate->style, "skilled");
    EXPECT_EQ(options.simulate->runs, 10000);
    EXPECT_EQ(options.simulate->seed, 4294967295u);
    EXPECT_EQ(options.simulate->shop, "none");
    EXPECT_TRUE(options.simulate->quiet);
    // --quiet also lowers the session's log level, not only the simulation's own flag.
    EXPECT_EQ(options.logLevel, rt::LogLevel::Error);
}

// --version names the program, its version and, from a git checkout, the commit, and ends at once.
TEST(CommandLineTest, VersionIsPrintedAndStopsWithSuccess) {
    Options options;
    testing::internal::CaptureStdout();
    EXPECT_EQ(Parse({"--version", "--headless"}, options), 0);
    const std::string said = testing::internal::GetCapturedStdout();
    // regex_match must cover the whole output, so anything printed after the one line fails. Both
    // "skorrwind 1.2" and "skorrwind 1.2.3 (commit 0123456789ab)" pass, each with its newline.
    EXPECT_TRUE(std::regex_match(
        said, std::regex(R"(skorrwind [0-9]+\.[0-9]+(\.[0-9]+)?( \(commit [0-9a-f]{12}\))?\n)")))
        << said;
}

TEST(CommandLineTest, TakesLimitsWithinTheirBounds) {
    Options options;
    ASSERT_EQ(Parse({"--headless", "--frames", "1000000000", "--seconds", "0.5"}, options), -1);
    EXPECT_EQ(options.frames, 1000000000L);
    // 0.5 is exact in binary, so comparing for equality is sound here.
    EXPECT_EQ(options.seconds, 0.5);
}

// A session whose --data-dir cannot hold the save stops before it starts, with the reason.
TEST(CommandLineTest, ADataDirectoryThatCannotHoldTheSaveStopsTheSession) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "skorrwind-data-dir-is-a-file";
    std::ofstream(file) << "not a directory";
    // Two ways to fail: the path is itself a file, or it lies below one and so cannot be created.
    for (const std::filesystem::path& dir : {file, file / "below"}) {
        Options options;
        options.headless = true;
        options.frames = 1;
        options.dataDir = dir.string();
        // Even with logging off the reason must reach standard error.
        options.logLevel = rt::LogLevel::Off;
        testing::internal::CaptureStderr();
        const int code = GameApp(options).Run();
        const std::string said = testing::internal::GetCapturedStderr();
        // Expectations rather than assertions, so that a failure still reaches the removal of the
        // file below.
        EXPECT_EQ(code, 2) << dir;
        EXPECT_NE(said.find("--data-dir " + dir.string() + ": not a directory"), std::string::npos) << said;
    }
    std::filesystem::remove(file);
}

}  // namespace
