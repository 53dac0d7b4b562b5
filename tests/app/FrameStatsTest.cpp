#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/FrameStats.hpp"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

// How a run of frames ends: as it went on, with its last frame asking for the next scene (a tap
// on a button), or with its last frame switching to the scene asked for.
enum class Ends { Plain, AskingForAScene, SwitchingScene };

// A run of frames that each allocate the same.
struct Stretch {
    int frames;
    std::uint64_t allocationsEach;
    Ends ends = Ends::Plain;
};

// Plays frames through the statistics as the game does, with a made-up allocation count and no
// clock: the session opens with its first scene loaded; a load asked for is under way until the
// frame that switches.
class FakeSession {
  public:
    void Play(const Stretch& stretch) {
        for (int i = 0; i < stretch.frames; ++i) {
            const bool last = i == stretch.frames - 1;
            stats.FrameBegins({seconds_, scenes_, loading_});
            seconds_ += kFrameSeconds;
            if (last && stretch.ends == Ends::AskingForAScene) loading_ = true;
            if (last && stretch.ends == Ends::SwitchingScene) {
                ++scenes_;
                loading_ = false;
            }
            stats.FrameEnded({seconds_, scenes_, loading_}, 1.0, stretch.allocationsEach);
        }
    }
    FrameStats stats;

  private:
    double seconds_ = 0.0;
    std::size_t scenes_ = 1;
    bool loading_ = false;
};

struct SteadyCase {
    const char* name;
    std::vector<Stretch> stretches;
    double allocationsPerFrame;
};

class FrameStatsSteadyTest : public testing::TestWithParam<SteadyCase> {};

TEST_P(FrameStatsSteadyTest, CountsTheFramesPastEachScenesFirstTenSeconds) {
    FakeSession session;
    for (const Stretch& stretch : GetParam().stretches)
        session.Play(stretch);
    ASSERT_TRUE(session.stats.CountedAllocationsPerFrame().has_value());
    EXPECT_DOUBLE_EQ(*session.stats.CountedAllocationsPerFrame(), GetParam().allocationsPerFrame);
}

// 600 frames are 10 s. Frames meant to be left out allocate much, so that counting one shows.
constexpr Stretch kAsk{1, 5000, Ends::AskingForAScene};
constexpr Stretch kSwitch{1, 5000, Ends::SwitchingScene};
INSTANTIATE_TEST_SUITE_P(
    Sessions, FrameStatsSteadyTest,
    testing::Values(
        SteadyCase{"OneSceneItsFirstTenSecondsLeftOut", {{600, 900}, {600, 1}}, 1.0},
        SteadyCase{
            "ASceneChangeFromTheAskingOnIsLeftOut", {{600, 900}, {300, 1}, kAsk, {2, 5000}, kSwitch}, 1.0},
        SteadyCase{"ASceneChangePausesTheCountForTenSeconds",
                   {{600, 900}, {300, 1}, kAsk, kSwitch, {600, 900}, {300, 1}},
                   1.0},
        SteadyCase{"TheSteadyFramesOfEveryScene",
                   {{600, 900}, {600, 1}, kAsk, kSwitch, {600, 900}, {600, 3}},
                   (600 * 1 + 600 * 3) / 1200.0},
        SteadyCase{"AShortSessionCountsItsFramesAfterTheFirst", {{1, 5000}, {239, 2}}, 2.0},
        SteadyCase{
            "ShortScenesOnlyCountEveryFrameAfterTheFirst",
            {{1, 5000}, {200, 2}, {1, 50, Ends::AskingForAScene}, {1, 50, Ends::SwitchingScene}, {198, 2}},
            (200 * 2 + 50 + 50 + 198 * 2) / 400.0},
        SteadyCase{"ASceneLeftBeforeItsTenthSecondAddsNothing",
                   {{600, 900}, {300, 1}, kAsk, kSwitch, {500, 900}, kAsk, kSwitch, {600, 900}, {300, 1}},
                   1.0}),
    [](const testing::TestParamInfo<SteadyCase>& info) { return info.param.name; });

TEST(FrameStatsTest, AFrameThatBeginsWithASceneLoadUnderWayIsNotSteady) {
    FakeSession session;
    session.Play({700, 0});
    EXPECT_TRUE(session.stats.FrameBegins({700 * kFrameSeconds, 1, false}));
    EXPECT_FALSE(session.stats.FrameBegins({700 * kFrameSeconds, 1, true}));
}

TEST(FrameStatsTest, NothingIsCountedBeforeASecondFrame) {
    FakeSession session;
    EXPECT_FALSE(session.stats.CountedAllocationsPerFrame().has_value());
    session.Play({1, 7});
    EXPECT_FALSE(session.stats.CountedAllocationsPerFrame().has_value());
}

}  // namespace
