#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "SessionFixture.hpp"
#include "runtime/core/Application.hpp"
#include "runtime/platform/QuitSignals.hpp"

namespace {

class SessionEndTest : public SessionFixture {
  protected:
    // The temporary stream closes at the end of its statement, so the text is on disk before a
    // session opens the file. The name is fixed: a second call in one test would overwrite the
    // first script.
    std::filesystem::path WriteScript(const std::string& text) const {
        const std::filesystem::path file = DataDir() / "script.json";
        std::ofstream(file) << text;
        return file;
    }
};

// Each case sets one limit and leaves the other empty, so the session's end can be put down to
// that limit alone.
struct LimitCase {
    const char* name;
    std::optional<long> frames;
    std::optional<double> seconds;
};

void PrintTo(const LimitCase& c, std::ostream* out) {
    *out << c.name;
}

class SessionLimitTest : public SessionEndTest, public testing::WithParamInterface<LimitCase> {};

TEST_P(SessionLimitTest, ASessionEndingAtItsLimitQuitsAndSavesTheNewGame) {
    Options options = HeadlessRun();
    options.frames = GetParam().frames;
    options.seconds = GetParam().seconds;
    EXPECT_EQ(GameApp(options).Run(), 0);
    EXPECT_TRUE(rt::Application::IsQuitting());
    EXPECT_EQ(log.Count("Quat"), 1);
    EXPECT_EQ(ReadSave(), kNewGameSave);
}

INSTANTIATE_TEST_SUITE_P(Cases, SessionLimitTest,
                         testing::Values(LimitCase{"Frames", 30, std::nullopt},
                                         LimitCase{"Seconds", std::nullopt, 0.5}),
                         [](const testing::TestParamInfo<LimitCase>& info) {
                             return std::string(info.param.name);
                         });

// Once the session has saved, signals that arrive as the process ends (twice over, of both kinds)
// neither kill it nor change its exit code.
TEST_F(SessionEndTest, SignalsAfterTheSessionSavedLeaveItsExitCode) {
    Options options = HeadlessRun();
    options.frames = 30;
    // Only a session that ran to its end and saved has given the signals up; raised otherwise,
    // they would end the test program.
    ASSERT_EQ(GameApp(options).Run(), 0);
    for (const int signal : {SIGTERM, SIGINT, SIGTERM, SIGINT})
        std::raise(signal);
    EXPECT_EQ(ReadSave(), kNewGameSave);
    EXPECT_EQ(log.Count("Quat"), 1) << "the game quit once, at the end of its session";
    rt::QuitSignals::Uninstall();
}

TEST_F(SessionEndTest, TerminatingALongHeadlessSessionQuitsAndLeavesACompleteSave) {
    // The session writes a screenshot once it is well into the run; the signal follows that.
    constexpr long kPlayingFrame = 600;
    Options options = HeadlessRun();
    // A limit far beyond what the test expects to play: it still ends the session should the
    // signal have no effect, and the upper bound on the frames below then fails.
    options.frames = 100'000'000;
    options.summary = true;
    options.screenshotAt = kPlayingFrame;
    options.screenshotFile = (DataDir() / "playing.png").string();
    // Armed before the signal can come; the session keeps a signal noted before it starts.
    rt::QuitSignals::Install();
    // Shared by the two threads, hence atomic. It gives the polling loop a second way out, for a
    // session that ends without writing its picture.
    std::atomic<bool> sessionOver = false;
    std::thread terminator([&] {
        while (!sessionOver && !std::filesystem::exists(options.screenshotFile))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (!sessionOver) ::kill(::getpid(), SIGTERM);
    });
    testing::internal::CaptureStdout();
    const int code = GameApp(options).Run();
    // Must come before the join: without it, a session that never wrote the screenshot would leave
    // the thread polling and the join waiting for good.
    sessionOver = true;
    terminator.join();
    // The parse throws on anything but a single JSON value, so stray text on standard output fails
    // the test too.
    const nlohmann::json summary = nlohmann::json::parse(testing::internal::GetCapturedStdout());
    EXPECT_EQ(code, 0);
    EXPECT_GE(summary["frames"].get<long>(), kPlayingFrame);
    EXPECT_LT(summary["frames"].get<long>(), *options.frames);
    EXPECT_EQ(log.Count("Quat"), 1);
    EXPECT_EQ(log.Count("Game was saved!"), 1);
    // The whole record, and the state the session ended in: a run that is over counts a death.
    const nlohmann::ordered_json save = nlohmann::ordered_json::parse(ReadSave());
    // ordered_json keeps the members as they stand in the file, so the comparison checks their
    // order as well as their names.
    std::vector<std::string> members;
    for (const auto& [member, value] : save.items())
        members.push_back(member);
    EXPECT_EQ(members, (std::vector<std::string>{"intSaveData", "floatSaveData",
                                                 "permanentUpgradeIDsPlayerOwns", "firstPlayed"}));
    // The entry is picked by position; checking its key first shows that the value read next is
    // really the death count.
    const nlohmann::ordered_json& deaths = save["intSaveData"]["list"][6];
    EXPECT_EQ(deaths["Key"], "deaths");
    EXPECT_EQ(deaths["Value"], summary["gameOver"].get<bool>() ? 1 : 0);
}

// Background events of a script: the first pauses the run, which the script resumes with the pause
// menu's resume button; the run ends (its fuel runs out) a little after 105 s.
struct BackgroundCase {
    const char* name;
    double seconds;
    int pauseSaves;
};

void PrintTo(const BackgroundCase& c, std::ostream* out) {
    *out << c.name;
}

class SessionBackgroundTest : public SessionEndTest, public testing::WithParamInterface<BackgroundCase> {};

TEST_P(SessionBackgroundTest, GoingToTheBackgroundSavesOnlyOutsideARun) {
    Options options = HeadlessRun();
    options.seconds = GetParam().seconds;
    options.inputFile = WriteScript(R"({"events": [
        {"at": 5, "background": true}, {"at": 6, "background": false}, {"at": 6.5, "tap": [540, 640]},
        {"at": 115, "background": true}, {"at": 116, "background": false}]})")
                            .string();
    EXPECT_EQ(GameApp(options).Run(), 0);
    EXPECT_EQ(log.Count("Poose"), GetParam().pauseSaves);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Information, "Quat"));
    EXPECT_EQ(log.Count("Game was saved!"), GetParam().pauseSaves + 1) << "the pause saves, then the quit";
}

INSTANTIATE_TEST_SUITE_P(Cases, SessionBackgroundTest,
                         testing::Values(BackgroundCase{"OnlyDuringTheRun", 100.0, 0},
                                         BackgroundCase{"AlsoAfterTheGameIsOver", 120.0, 1}),
                         [](const testing::TestParamInfo<BackgroundCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
