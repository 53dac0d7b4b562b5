/*
 * Starts whole game sessions, and one simulation, with paths that cannot be written, read or made
 * into a folder, and checks the exit code together with the text on standard error. Each case is a
 * row that changes otherwise normal headless options, so a new hostile path needs a row and no new
 * test body. The helpers build the paths that need something on disk, below a scratch folder that
 * is made before a row's function runs.
 */
#include <gtest/gtest.h>

#include <limits.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "SessionFixture.hpp"
#include "app/Simulation.hpp"

namespace {

// What the command line names as a place to write or read, made hostile: each gives a message and
// a non-zero exit code, at once, never an abort or a silent loss.
struct HostilePath {
    const char* name;
    // Called last, on options that are already complete, so a case may override any of them. The
    // scratch folder exists by then, and a case may create pipes or links in it.
    std::function<void(Options&, const std::filesystem::path& scratch)> set;
    int code;
    std::string said;  // a part of what the game says on standard error
};

// googletest finds this by its name and argument type and uses it to print the parameter.
void PrintTo(const HostilePath& c, std::ostream* out) {
    *out << c.name;
}

// A pipe that no process has open for reading. A plain blocking open for writing would wait there
// for a reader, so a session that opened it that way would hang instead of failing.
std::filesystem::path Fifo(const std::filesystem::path& scratch) {
    const std::filesystem::path fifo = scratch / "fifo";
    ::mkfifo(fifo.c_str(), 0600);
    return fifo;
}

// A name of `parts` directories of 200 bytes each below the scratch folder.
std::string DeepPath(const std::filesystem::path& scratch, int parts) {
    // Each part adds 201 bytes with its slash and stays under the usual limit of 255 for one name,
    // so only the whole path is too long. With a PATH_MAX of 4096 the case below asks for 4096 /
    // 200 + 2 = 22 parts, which is 4422 bytes.
    std::string path = scratch.string();
    for (int i = 0; i < parts; ++i)
        path += "/" + std::string(200, 'd');
    return path;
}

class HostilePathTest : public SessionFixture, public testing::WithParamInterface<HostilePath> {};

TEST_P(HostilePathTest, GivesAMessageAndANonZeroExitCode) {
    const std::filesystem::path scratch = DataDir() / "scratch";
    std::filesystem::create_directories(scratch);
    Options options = HeadlessRun();
    options.frames = 20;
    GetParam().set(options, scratch);
    testing::internal::CaptureStderr();
    const int code = GameApp(options).Run();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, GetParam().code) << said;
    EXPECT_NE(said.find(GetParam().said), std::string::npos) << said;
}

// Opening /dev/full succeeds and writing to it fails with "No space left on device", so these
// cases reach the error only when data is written out. The exit code is 1 for a file that cannot
// be used and 2 for a data folder that cannot be made.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostilePathTest,
    testing::Values(
        HostilePath{"RecordingToAFullDevice", [](Options& o, auto&) { o.recordFile = "/dev/full"; }, 1,
                    "The recording /dev/full: cannot be written (No space left on device)"},
        HostilePath{"ScreenshotToAFullDevice", [](Options& o, auto&) { o.screenshotFile = "/dev/full"; }, 1,
                    "The screenshot /dev/full could not be written."},
        HostilePath{"BotScriptToAFullDevice",
                    [](Options& o, auto&) {
                        o.bot = "idle";
                        o.botScriptFile = "/dev/full";
                    },
                    1, "The bot's script /dev/full: cannot be written (No space left on device)"},
        HostilePath{"RecordingIntoAPipeNothingReads",
                    [](Options& o, auto& scratch) { o.recordFile = Fifo(scratch).string(); }, 1,
                    "a pipe that nothing reads"},
        HostilePath{"ScreenshotIntoAPipeNothingReads",
                    [](Options& o, auto& scratch) { o.screenshotFile = Fifo(scratch).string(); }, 1,
                    "could not be written"},
        HostilePath{"ReplayOfAnEndlessDevice", [](Options& o, auto&) { o.replayFile = "/dev/zero"; }, 1,
                    "/dev/zero: not a regular file"},
        HostilePath{"ReplayOfAPipe", [](Options& o, auto& scratch) { o.replayFile = Fifo(scratch).string(); },
                    1, "fifo: not a regular file"},
        HostilePath{"DataFolderWithAPartOver255Bytes",
                    [](Options& o, auto& scratch) { o.dataDir = (scratch / std::string(300, 'n')).string(); },
                    2, "none can be made there (File name too long)"},
        HostilePath{"DataFolderPastPathMax",
                    [](Options& o, auto& scratch) { o.dataDir = DeepPath(scratch, PATH_MAX / 200 + 2); }, 2,
                    "none can be made there"},
        HostilePath{"DataFolderInALoopOfLinks",
                    [](Options& o, auto& scratch) {
                        // The two links name each other, so resolving either never arrives at a
                        // folder. The data folder is put one level below, which forces the link to
                        // be followed.
                        std::filesystem::create_symlink(scratch / "b", scratch / "a");
                        std::filesystem::create_symlink(scratch / "a", scratch / "b");
                        o.dataDir = (scratch / "a" / "save").string();
                    },
                    2, "none can be made there"}),
    [](const testing::TestParamInfo<HostilePath>& info) { return std::string(info.param.name); });

using SimulationOutTest = SessionFixture;

TEST_F(SimulationOutTest, AFolderThatCannotBeMadeIsNamedWithTheReason) {
    SimulateOptions options;
    options.style = "idle";
    options.runs = 1;
    options.quiet = true;
    // One name of 300 bytes, over the usual limit of 255, makes the system refuse the folder with
    // the reason expected below.
    options.outDir = (DataDir() / std::string(300, 'n')).string();
    testing::internal::CaptureStderr();
    const int code = Simulation(options, rt::LogLevel::Off).Run();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2);
    EXPECT_NE(said.find("--out " + options.outDir +
                        ": not a directory, and none can be made there (File name too long)"),
              std::string::npos)
        << said;
}

}  // namespace
