#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "app/GameApp.hpp"
#include "progress/ProgressFixture.hpp"
#include "runtime/core/Application.hpp"
#include "runtime/platform/QuitSignals.hpp"

namespace {

// The file a new game leaves behind with the volumes at 0 dB.
constexpr const char* kNewGameSave =
    R"({"intSaveData":{"list":[{"Key":"currentMoney","Value":0},{"Key":"shield_baseHitpoints","Value":1},)"
    R"({"Key":"magnetSize","Value":10},{"Key":"numFuelUpgrades","Value":0},{"Key":"totalDistance","Value":0},)"
    R"({"Key":"highestDistance","Value":0},{"Key":"deaths","Value":0},{"Key":"destroyedObjects","Value":0},)"
    R"({"Key":"totalGold","Value":0}]},"floatSaveData":{"list":[{"Key":"leakingFuel","Value":100.0},)"
    R"({"Key":"fuelLevel","Value":100.0},{"Key":"refuelAmount","Value":10.0},{"Key":"headstartLength","Value":400.0},)"
    R"({"Key":"masterVolume","Value":0.0},{"Key":"effectsVolume","Value":0.0},{"Key":"musicVolume","Value":0.0}]},)"
    R"("permanentUpgradeIDsPlayerOwns":{"list":[]},"firstPlayed":true})";

// Whole headless sessions of the game, as the command line starts them, in a fresh data directory.
class SessionEndTest : public ProgressFixture {
  protected:
    ~SessionEndTest() override { ResetClassWideProgressValues(); }

    Options RunSession() const {
        Options options;
        options.headless = true;
        options.scene = "RocketScene";
        options.dataDir = DataDir().string();
        options.seed = 1;
        options.logLevel = rt::LogLevel::Off;
        return options;
    }
    std::filesystem::path WriteScript(const std::string& text) const {
        const std::filesystem::path file = DataDir() / "script.json";
        std::ofstream(file) << text;
        return file;
    }
};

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
    Options options = RunSession();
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

TEST_F(SessionEndTest, TerminatingALongHeadlessSessionQuitsAndLeavesACompleteSave) {
    Options options = RunSession();
    options.frames = 100'000'000;
    options.summary = true;
    // Armed before the signal can come; the session keeps a signal noted before it starts.
    rt::QuitSignals::Install();
    std::thread terminator([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::kill(::getpid(), SIGTERM);
    });
    testing::internal::CaptureStdout();
    const int code = GameApp(options).Run();
    const nlohmann::json summary = nlohmann::json::parse(testing::internal::GetCapturedStdout());
    terminator.join();
    EXPECT_EQ(code, 0);
    EXPECT_LT(summary["frames"].get<long>(), *options.frames);
    EXPECT_EQ(log.Count("Quat"), 1);
    EXPECT_EQ(log.Count("Game was saved!"), 1);
    // The whole record, and the state the session ended in: a run that is over counts a death.
    const nlohmann::ordered_json save = nlohmann::ordered_json::parse(ReadSave());
    std::vector<std::string> members;
    for (const auto& [member, value] : save.items())
        members.push_back(member);
    EXPECT_EQ(members, (std::vector<std::string>{"intSaveData", "floatSaveData",
                                                 "permanentUpgradeIDsPlayerOwns", "firstPlayed"}));
    const nlohmann::ordered_json& deaths = save["intSaveData"]["list"][6];
    EXPECT_EQ(deaths["Key"], "deaths");
    EXPECT_EQ(deaths["Value"], summary["gameOver"].get<bool>() ? 1 : 0);
}

// Background events of a script: the first pauses the run, which the script resumes with the pause
// menu's resume button; the run ends (its fuel runs out) a little after 60 s.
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
    Options options = RunSession();
    options.seconds = GetParam().seconds;
    options.inputFile = WriteScript(R"({"events": [
        {"at": 5, "background": true}, {"at": 6, "background": false}, {"at": 6.5, "tap": [540, 640]},
        {"at": 70, "background": true}, {"at": 71, "background": false}]})")
                            .string();
    EXPECT_EQ(GameApp(options).Run(), 0);
    EXPECT_EQ(log.Count("Poose"), GetParam().pauseSaves);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Information, "Quat"));
    EXPECT_EQ(log.Count("Game was saved!"), GetParam().pauseSaves + 1) << "the pause saves, then the quit";
}

INSTANTIATE_TEST_SUITE_P(Cases, SessionBackgroundTest,
                         testing::Values(BackgroundCase{"OnlyDuringTheRun", 65.0, 0},
                                         BackgroundCase{"AlsoAfterTheGameIsOver", 75.0, 1}),
                         [](const testing::TestParamInfo<BackgroundCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
