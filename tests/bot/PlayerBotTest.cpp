#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>

#include "TestFiles.hpp"
#include "bot/GameProcess.hpp"
#include "bot/PlayerBot.hpp"
#include "run/ShippedRunScene.hpp"

namespace {

struct Played {
    const char* style;
    int seed;
};

void PrintTo(const Played& p, std::ostream* out) {
    *out << p.style << " seed " << p.seed;
}

class PlayerBotTest : public testing::TestWithParam<Played> {
  protected:
    PlayerBotTest() { dir_ = FreshTestDirectory(); }
    ~PlayerBotTest() override { std::filesystem::remove_all(dir_); }

    // A headless run of the run scene for 40 seconds, in a fresh data directory of its own.
    std::string Session(const std::string& name, const std::string& more) const {
        return "--headless --log-level off --summary --scene RocketScene --seconds 40 --seed " +
               std::to_string(GetParam().seed) + " --data-dir '" + (dir_ / name).string() + "' " + more;
    }
    std::filesystem::path dir_;
};

// The bot plays through pointer events only: its events, played again as an input script by a new
// launch of the game, give the same run to the last figure of the summary.
TEST_P(PlayerBotTest, ItsPointerEventsPlayedAsAScriptGiveTheSameRun) {
    const std::filesystem::path script = dir_ / "bot-script.json";
    const GameProcess bot = GameProcess::Run(
        Session("bot", std::string("--bot ") + GetParam().style + " --bot-script '" + script.string() + "'"));
    ASSERT_EQ(bot.exitCode, 0) << bot.out;
    const GameProcess replayed = GameProcess::Run(Session("replayed", "--input '" + script.string() + "'"));
    ASSERT_EQ(replayed.exitCode, 0) << replayed.out;
    EXPECT_EQ(replayed.Summary(), bot.Summary());

    // The bot did play: the run is not the one an untouched rocket flies.
    std::ifstream in(script);
    const nlohmann::json events = nlohmann::json::parse(in)["events"];
    EXPECT_GT(events.size(), 100u);
    const GameProcess untouched = GameProcess::Run(Session("untouched", ""));
    EXPECT_NE(untouched.Summary(), bot.Summary());
}

INSTANTIATE_TEST_SUITE_P(Styles, PlayerBotTest,
                         testing::Values(Played{"novice", 3}, Played{"casual", 3}, Played{"skilled", 3},
                                         Played{"skilled", 11}),
                         [](const testing::TestParamInfo<Played>& info) {
                             return std::string(info.param.style) + std::to_string(info.param.seed);
                         });

struct Hand {
    const char* style;
    double fastest;  // world units a second, the style's top hand speed
    bool regrabs;    // lifts the finger off the rocket and presses it again while the run goes on
};

void PrintTo(const Hand& h, std::ostream* out) {
    *out << h.style;
}

class PlayerBotHandTest : public testing::TestWithParam<Hand> {
  protected:
    PlayerBotHandTest() { dir_ = FreshTestDirectory(); }
    ~PlayerBotHandTest() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

// The bot's finger moves as a hand does: never faster than its style's top speed, from one move to
// the next, and the novice lifts it now and then to press the rocket again.
TEST_P(PlayerBotHandTest, TheFingerKeepsToTheStylesHand) {
    const std::filesystem::path script = dir_ / "bot-script.json";
    const GameProcess bot = GameProcess::Run(
        "--headless --log-level off --scene RocketScene --seconds 60 --seed 4 --data-dir '" +
        (dir_ / "data").string() + "' --bot " + GetParam().style + " --bot-script '" + script.string() + "'");
    ASSERT_EQ(bot.exitCode, 0) << bot.out;
    std::ifstream in(script);
    const nlohmann::json events = nlohmann::json::parse(in)["events"];
    constexpr double kPixelsPerUnit = 150.0;
    double fastest = 0.0;
    int presses = 0;
    const nlohmann::json* last = nullptr;
    for (const nlohmann::json& e : events) {
        if (e.contains("down")) ++presses;
        if (e.contains("move") && last && (last->contains("move") || last->contains("down"))) {
            const nlohmann::json& from = last->contains("move") ? (*last)["move"] : (*last)["down"];
            const double dt = e["at"].get<double>() - (*last)["at"].get<double>();
            const double dx = e["move"][0].get<double>() - from[0].get<double>();
            const double dy = e["move"][1].get<double>() - from[1].get<double>();
            if (dt > 0.0) fastest = std::max(fastest, std::hypot(dx, dy) / kPixelsPerUnit / dt);
        }
        last = &e;
    }
    EXPECT_GT(fastest, GetParam().fastest * 0.5) << "it does move";
    EXPECT_LE(fastest, GetParam().fastest * 1.02);
    // One press starts the run's drag; booster taps are presses too, and a novice holds none.
    if (GetParam().regrabs) {
        EXPECT_GT(presses, 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, PlayerBotHandTest,
                         testing::Values(Hand{"novice", 9.0, true}, Hand{"casual", 16.0, false},
                                         Hand{"skilled", 24.0, false}),
                         [](const testing::TestParamInfo<Hand>& info) {
                             return std::string(info.param.style);
                         });

class IdleBotTest : public PlayerBotTest {};

// The idle player never touches the screen: no event, and the run an untouched rocket flies.
TEST_P(IdleBotTest, NeverTouchesTheScreen) {
    const std::filesystem::path script = dir_ / "bot-script.json";
    const GameProcess bot =
        GameProcess::Run(Session("bot", "--bot idle --bot-script '" + script.string() + "'"));
    ASSERT_EQ(bot.exitCode, 0) << bot.out;
    std::ifstream in(script);
    EXPECT_TRUE(nlohmann::json::parse(in)["events"].empty());
    EXPECT_EQ(GameProcess::Run(Session("untouched", "")).Summary(), bot.Summary());
}

INSTANTIATE_TEST_SUITE_P(Idle, IdleBotTest, testing::Values(Played{"idle", 3}),
                         [](const testing::TestParamInfo<Played>& info) {
                             return std::string(info.param.style);
                         });

// The bot keeps the finger changes it plays only when a script of them is wanted: kept always,
// one for each frame the finger moves, they grew run after run through a long simulation.
struct Keeping {
    const char* name;
    bool keepScript;
};

class PlayerBotScriptTest : public ShippedRunSceneTest, public testing::WithParamInterface<Keeping> {};

TEST_P(PlayerBotScriptTest, KeepsItsEventsOnlyWhenAScriptIsWanted) {
    LoadShippedRun(1);
    h.engine().GetSystem<PlayerBot>().Play(PlayerBot::Style::Casual, 1, GetParam().keepScript);
    h.Seconds(20.0f);
    EXPECT_EQ(h.engine().GetSystem<PlayerBot>().Script()["events"].empty(), !GetParam().keepScript);
    EXPECT_GT(Run().Distance(), 0.0f) << "the run went on";
}

INSTANTIATE_TEST_SUITE_P(Keeping, PlayerBotScriptTest,
                         testing::Values(Keeping{"ScriptWanted", true}, Keeping{"NoScript", false}),
                         [](const testing::TestParamInfo<Keeping>& info) {
                             return std::string(info.param.name);
                         });

TEST(PlayerBotStyleTest, IsNamedAsOnTheCommandLine) {
    for (const PlayerBot::Style style : {PlayerBot::Style::Idle, PlayerBot::Style::Novice,
                                         PlayerBot::Style::Casual, PlayerBot::Style::Skilled})
        EXPECT_EQ(PlayerBot::StyleNamed(PlayerBot::NameOf(style)), style);
    EXPECT_EQ(PlayerBot::StyleNamed("Skilled"), std::nullopt);
    EXPECT_EQ(PlayerBot::StyleNamed(""), std::nullopt);
}

}  // namespace
