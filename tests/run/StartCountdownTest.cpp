/*
 * Runs the start countdown in a small run scene and checks that fuel use and spawning stay off
 * until it ends. The fixture adds the text, the blocker and the two sounds, then runs one frame,
 * so each test begins with "3" on show. Tests then step the clock and read the state through the
 * small helpers.
 */
#include <gtest/gtest.h>

#include "RunSceneFixture.hpp"
#include "runtime/ui/Text.hpp"

namespace {

class StartCountdownTest : public RunTest {
  protected:
    void SetUp() override {
        RunTest::SetUp();
        Load("", R"(,
  {"name": "Tick", "components": [{"type": "AudioSource", "clip": "countdown_tick"}]},
  {"name": "Go", "components": [{"type": "AudioSource", "clip": "countdown_go"}]},
  {"name": "Blocker"},
  {"name": "Count", "components": [{"type": "Text"},
     {"type": "StartCountdown", "countdownText": "Count", "rayBlocker": "Blocker", "countdownSound": "Tick",
      "goSound": "Go"}]})");
        h.clock().Set(0.25f);  // sums of quarters are exact, so the one-second waits end on a frame
        h.Frame();
    }
    std::string Shown() { return h.Get<rt::Text>("Count").GetText(); }
    // True only when both switches are on, so a false result does not prove both are off; the
    // first test also checks each by itself at the start.
    bool Running() { return Manager().ConsumeFuel() && TheSpawner().Spawn(); }
    bool Ticking() { return h.Get<rt::AudioSource>("Tick").IsPlaying(); }
    bool Going() { return h.Get<rt::AudioSource>("Go").IsPlaying(); }
};

TEST_F(StartCountdownTest, CountsThreeTwoOneWithATickThenStartsTheRun) {
    EXPECT_EQ(Shown(), "3");
    EXPECT_TRUE(Ticking());
    EXPECT_FALSE(Manager().ConsumeFuel());
    EXPECT_FALSE(TheSpawner().Spawn());
    h.Seconds(1.0f);
    EXPECT_EQ(Shown(), "2");
    h.Seconds(1.0f);
    EXPECT_EQ(Shown(), "1");
    EXPECT_FALSE(Running());
    EXPECT_FALSE(Going());
    EXPECT_TRUE(h.Get<rt::Text>("Count").Enabled());
    h.Seconds(1.0f);
    EXPECT_TRUE(Running());
    EXPECT_TRUE(Going()) << "the run starts with the go sound";
    EXPECT_FALSE(h.Get<rt::Text>("Count").Enabled());
    EXPECT_FALSE(h.Get("Blocker").ActiveSelf());
}

TEST_F(StartCountdownTest, APauseHoldsBackOnlyTheNextNumber) {
    h.Seconds(1.0f);
    ASSERT_EQ(Shown(), "2");
    PauseMenu::isPaused = true;
    // Far longer than the one-second wait, yet only one number comes due: the countdown does not
    // catch up on the paused time.
    h.Seconds(10.0f);
    EXPECT_EQ(Shown(), "2") << "the wait under way ended during the pause; the next number waits";
    PauseMenu::isPaused = false;
    h.Frame();
    EXPECT_EQ(Shown(), "1") << "shown right after the resume";
    // "1" gets its full second from the frame that showed it: three frames of 0.25 s are too few,
    // the fourth starts the run.
    h.Seconds(0.75f);
    EXPECT_FALSE(Running());
    h.Seconds(0.25f);
    EXPECT_TRUE(Running());
}

}  // namespace
