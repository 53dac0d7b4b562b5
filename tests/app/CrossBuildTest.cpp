#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "bot/GameProcess.hpp"

namespace {

// The game of the other native build: GCC with libstdc++ (the release preset) beside Clang with
// libc++ (the clang preset). A seed and an input must give the same session in both.
const std::filesystem::path kOtherBuild = SKORRWIND_OTHER_BUILD_GAME;

struct Session {
    std::string name;
    std::string script;  // in assets/input/
    std::string more;    // further arguments
};

// Named in the test's output by its name, not its bytes.
void PrintTo(const Session& session, std::ostream* out) {
    *out << session.name;
}

class CrossBuildTest : public ::testing::TestWithParam<Session> {
  protected:
    void SetUp() override {
        if (!std::filesystem::exists(kOtherBuild)) {
            // CI builds the other game for this comparison: there a missing one is a failure.
            if (std::getenv("SKORRWIND_OTHER_BUILD_REQUIRED")) FAIL() << kOtherBuild << " is not built";
            GTEST_SKIP() << kOtherBuild << " is not built: nothing to compare with";
        }
        dir_ = std::filesystem::temp_directory_path() /
               ("skorrwind-cross-build-" + GetParam().name + "-" + std::to_string(::getpid()));
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // The session's summary (timings aside) from a fresh data directory of its own.
    nlohmann::json Play(const std::string& build, bool thisBuild) {
        const std::filesystem::path data = dir_ / build;
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        const std::string arguments = "--headless --seed 1 --summary --log-level off --input '" +
                                      std::string(SKORRWIND_ASSET_DIR) + "/input/" + GetParam().script +
                                      "' --data-dir '" + data.string() + "' " + GetParam().more;
        const GameProcess game = thisBuild ? GameProcess::Run(arguments)
                                           : GameProcess::RunProgram(kOtherBuild.string(), arguments);
        EXPECT_EQ(game.exitCode, 0) << build;
        return game.Summary();
    }

    std::filesystem::path dir_;
};

TEST_P(CrossBuildTest, TheOtherNativeBuildPlaysTheSameSession) {
    const nlohmann::json here = Play("this", true);
    const nlohmann::json there = Play("other", false);
    ASSERT_TRUE(here.is_object());
    EXPECT_GT(here["frames"].get<long>(), 0);
    EXPECT_EQ(here, there) << "this build:  " << here.dump() << "\nother build: " << there.dump();
}

// The four shipped demos (from the run scene, 240 s each) and the journey of a new player (from
// the start screen, to its own end).
INSTANTIATE_TEST_SUITE_P(
    ShippedScripts, CrossBuildTest,
    ::testing::Values(Session{"drag", "drag-demo.json", "--scene RocketScene --seconds 240"},
                      Session{"swing", "swing-demo.json", "--scene RocketScene --seconds 240"},
                      Session{"opponents", "opponents-demo.json", "--scene RocketScene --seconds 240"},
                      Session{"powerups", "powerups-demo.json", "--scene RocketScene --seconds 240"},
                      Session{"journey", "journey.json", ""}),
    [](const auto& info) { return info.param.name; });

}  // namespace
