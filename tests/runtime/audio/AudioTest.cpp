/*
 * Drives audio sources, the mixer and the output device through a harness whose clock moves a
 * fixed quarter second per frame, so positions in a clip can be checked as exact numbers. Most
 * tests spawn a source from JSON, call it, step frames and read its state back. Playing state and
 * position answer right after a call, while the device channel catches up when a frame ends. Mixer
 * levels are set through static calls, which need a live engine behind them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/audio/AudioClip.hpp"
#include "runtime/audio/AudioMixer.hpp"
#include "runtime/audio/AudioSource.hpp"
#include "runtime/audio/AudioSystem.hpp"
#include "runtime/core/LoadError.hpp"
#include "runtime/harness/Harness.hpp"

namespace {

// Recipes whose length the recipe itself fixes: two beats at 60 bpm, and a one-second effect.
constexpr const char* kTwoSecondLoop = "tempo 60\nbeats 2\ninstrument tone sine\ntrack tone: A4/2\n";
constexpr const char* kOneSecondEffect = "loop 1\nvoice sine freq=440\n";

// Counts captured lines of exactly this level that contain the text. Callers compare with 1, so
// both a missing message and a repeated one fail.
int LinesMentioning(const rt::LogCapture& log, rt::LogLevel level, std::string_view text) {
    int count = 0;
    for (const rt::LogLine& line : log.Lines())
        if (line.level == level && line.text.find(text) != std::string::npos) ++count;
    return count;
}

class AudioTest : public ::testing::Test {
  protected:
    AudioTest() {
        rt::AudioClip::Define("test_loop", kTwoSecondLoop);
        rt::AudioClip::Define("test_effect", kOneSecondEffect);
        // A quarter has an exact binary form, so sums of frames carry no rounding error. Four
        // frames make up the one-second effect and eight the two-second loop.
        h.clock().Set(0.25f);
    }
    // Clip definitions are static and would outlast the fixture. This body runs before the members
    // are destroyed, so the harness still exists when they are dropped.
    ~AudioTest() override { rt::AudioClip::ForgetDefinitions(); }

    // The fields are pasted as raw JSON behind a comma, so at least one must be given. Every
    // source sits on an object named "Speaker", the name the warning test looks for in the log.
    rt::AudioSource& Source(const std::string& fields) {
        return *h.Spawn(R"({"name": "Speaker", "components": [{"type": "AudioSource", )" + fields + "}]}")
                    .GetComponent<rt::AudioSource>();
    }
    const rt::AudioDevice& Device() { return h.engine().GetSystem<rt::AudioSystem>().Device(); }

    rt::Harness h;
};

TEST_F(AudioTest, PlayPauseResumeAndStopMoveThePositionInRealTime) {
    rt::AudioSource& source = Source(R"("clip": "test_loop", "loop": true)");
    EXPECT_FALSE(source.IsPlaying());

    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    h.Frames(2);
    EXPECT_FLOAT_EQ(source.Time(), 0.5f);

    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.IsPaused());
    h.Frames(3);
    EXPECT_FLOAT_EQ(source.Time(), 0.5f) << "a paused source keeps its place";

    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    h.Frame();
    EXPECT_FLOAT_EQ(source.Time(), 0.75f);

    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FALSE(source.IsPaused());
    EXPECT_FLOAT_EQ(source.Time(), 0.0f);
    h.Frame();
    source.UnPause();
    EXPECT_FALSE(source.IsPlaying()) << "only a paused source resumes";

    source.Play();
    h.Frame();
    source.Play();
    EXPECT_FLOAT_EQ(source.Time(), 0.0f) << "Play starts over";
}

TEST_F(AudioTest, AClipThatDoesNotLoopEndsByItselfWhileTheGameStandsStill) {
    rt::AudioSource& source = Source(R"("clip": "test_effect")");
    ASSERT_DOUBLE_EQ(source.clip.Length(), 1.0);
    // With game time stopped, only real time can move the clip. The game time of 0 at the end
    // confirms that the scale held throughout.
    rt::Time::SetTimeScale(0.0f);
    source.Play();
    h.Frames(3);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Time(), 0.75f);
    // The fourth frame brings the position to 1.0, the clip's full length, which ends it and puts
    // the position back to 0.
    h.Frame();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Time(), 0.0f);
    EXPECT_DOUBLE_EQ(rt::Time::GameTime(), 0.0);
}

TEST_F(AudioTest, ALoopingClipWrapsAroundInsteadOfEnding) {
    rt::AudioSource& source = Source(R"("clip": "test_loop", "loop": true)");
    source.Play();
    // Ten frames are 2.5 s; less one full pass of 2 s, the position is 0.5.
    h.Frames(10);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Time(), 0.5f);
}

TEST_F(AudioTest, DeactivationStopsTheSoundAndPlayOnAwakeStartsItOnEveryActivation) {
    rt::AudioSource& source = Source(R"("clip": "test_loop", "loop": true, "playOnAwake": true)");
    EXPECT_TRUE(source.IsPlaying());
    h.Frames(2);

    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    // Capturing starts after the deactivation, so the one warning counted comes from the refused
    // Play.
    rt::LogCapture log;
    source.Play();
    EXPECT_FALSE(source.IsPlaying()) << "an inactive source stays silent";
    EXPECT_EQ(LinesMentioning(log, rt::LogLevel::Warning, "Speaker"), 1);

    source.gameObject().SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
    // The source was 0.5 s in when it was deactivated, so 0 shows a fresh start and not a resume.
    EXPECT_FLOAT_EQ(source.Time(), 0.0f);
}

TEST_F(AudioTest, MixerParametersReadBackAndUnknownNamesAreRefused) {
    for (const char* name : {"Master", "Music", "Effects"}) {
        // A start value no parameter holds, so the 0 read below must have been written by the
        // mixer.
        float decibels = 99.0f;
        ASSERT_TRUE(rt::AudioMixer::GetFloat(name, decibels)) << name;
        EXPECT_FLOAT_EQ(decibels, 0.0f) << name << " starts at full volume";
    }
    EXPECT_TRUE(rt::AudioMixer::SetFloat("Master", -3.5f));
    EXPECT_TRUE(rt::AudioMixer::SetFloat("Music", -12.0f));
    EXPECT_TRUE(rt::AudioMixer::SetFloat("Effects", -40.0f));
    float master = 0, music = 0, effects = 0;
    rt::AudioMixer::GetFloat("Master", master);
    rt::AudioMixer::GetFloat("Music", music);
    rt::AudioMixer::GetFloat("Effects", effects);
    EXPECT_FLOAT_EQ(master, -3.5f);
    EXPECT_FLOAT_EQ(music, -12.0f);
    EXPECT_FLOAT_EQ(effects, -40.0f);

    float untouched = 7.0f;
    // Names are case-sensitive: "Master" exists, "master" does not.
    EXPECT_FALSE(rt::AudioMixer::SetFloat("master", -1.0f));
    EXPECT_FALSE(rt::AudioMixer::GetFloat("Voices", untouched));
    EXPECT_FLOAT_EQ(untouched, 7.0f);
}

// Decibels far down, and values that are no number, rest on the floor of -80 dB: what a slider at 0
// would ask for (minus infinity) has no form in the save file.
TEST_F(AudioTest, MixerParametersRestOnAFloorOfMinusEightyDecibels) {
    struct Case {
        float set, read;
    };
    // NaN compares false with everything, so a plain clamp may let it through. The upper end is
    // limited too: plus infinity reads back as 20 dB.
    for (const Case c :
         {Case{-INFINITY, -80.0f}, Case{NAN, -80.0f}, Case{-200.0f, -80.0f}, Case{-80.0f, -80.0f},
          Case{-79.5f, -79.5f}, Case{INFINITY, 20.0f}, Case{6.0f, 6.0f}}) {
        ASSERT_TRUE(rt::AudioMixer::SetFloat("Music", c.set));
        float decibels = 0;
        rt::AudioMixer::GetFloat("Music", decibels);
        EXPECT_FLOAT_EQ(decibels, c.read) << "set " << c.set;
    }
    EXPECT_FLOAT_EQ(rt::AudioMixer::LinearToDecibels(0.0f), -80.0f);
}

// A plain TEST without the fixture creates no harness, hence no engine. Both calls report failure
// and the output argument keeps its value.
TEST(AudioMixerTest, WithoutAnEngineThereIsNoMixer) {
    float decibels = 5.0f;
    EXPECT_FALSE(rt::AudioMixer::SetFloat("Master", -6.0f));
    EXPECT_FALSE(rt::AudioMixer::GetFloat("Master", decibels));
    EXPECT_FLOAT_EQ(decibels, 5.0f);
}

TEST_F(AudioTest, GainIsMasterPlusGroupInDecibelsTimesTheVolumeAtMostOne) {
    struct Case {
        float master, music, effects;
        const char* group;
        float volume;
        float gain;
    };
    // Gain is min(1, volume * 10^((master + group) / 20)). The row 10, 10 at volume 0.05 gives 20
    // dB, a factor of 10, and so 0.5: the cap applies to the final product, as capping the factor
    // first would give 0.05. The last two rows rest on the -80 dB floor, a factor of 1e-4.
    const Case cases[] = {
        {0, 0, 0, "Music", 1.0f, 1.0f},
        {-20, 0, 0, "Music", 1.0f, 0.1f},
        {-20, -20, 0, "Music", 1.0f, 0.01f},
        {0, -20, 0, "Effects", 1.0f, 1.0f},
        {0, 0, -20, "Effects", 0.5f, 0.05f},
        {0, 0, 0, "Effects", 0.25f, 0.25f},
        {20, 0, 0, "Music", 1.0f, 1.0f},
        {10, 10, 0, "Music", 0.05f, 0.5f},
        {-INFINITY, 0, 0, "Effects", 1.0f, 1e-4f},
        {NAN, 0, 0, "Effects", 1.0f, 1e-4f},
    };
    for (const Case& c : cases) {
        rt::AudioSource& source =
            Source(std::string(R"("group": ")") + c.group + R"(", "volume": )" + std::to_string(c.volume));
        // All three levels are set on each pass, since the mixer keeps its values from one case to
        // the next.
        rt::AudioMixer::SetFloat("Master", c.master);
        rt::AudioMixer::SetFloat("Music", c.music);
        rt::AudioMixer::SetFloat("Effects", c.effects);
        EXPECT_NEAR(source.Gain(), c.gain, 1e-5f)
            << "master " << c.master << ", music " << c.music << ", effects " << c.effects << ", " << c.group
            << " at " << c.volume;
    }
}

TEST_F(AudioTest, TheSoundCardFollowsTheSourceAtTheEndOfEachFrame) {
    if (!Device().IsOpen()) GTEST_SKIP() << "no audio device, not even SDL's dummy driver";
    rt::AudioSource& source = Source(R"("clip": "test_loop", "loop": true, "volume": 0.5)");
    source.Play();
    EXPECT_EQ(source.DeviceChannel(), -1) << "the audio device starts at the end of the frame";
    h.Frame();
    const int channel = source.DeviceChannel();
    ASSERT_GE(channel, 0);
    EXPECT_TRUE(Device().IsChannelPlaying(channel));
    // The tolerance is one step in 128, leaving room for a device that stores volume in such
    // steps: 0.05 * 128 is 6.4, not a whole step.
    EXPECT_NEAR(Device().ChannelGain(channel), 0.5f, 1.0f / 128);

    // The source names no group, yet it follows Effects: that is the default. No frame runs before
    // the next check.
    rt::AudioMixer::SetFloat("Effects", -20.0f);
    EXPECT_NEAR(Device().ChannelGain(channel), 0.05f, 1.0f / 128)
        << "a mixer change reaches the audio device at once";

    source.Pause();
    h.Frame();
    EXPECT_TRUE(Device().IsChannelPaused(channel));
    source.UnPause();
    h.Frame();
    EXPECT_FALSE(Device().IsChannelPaused(channel));
    // The same channel shows that the sound was resumed in place, not started again on another
    // one.
    EXPECT_EQ(source.DeviceChannel(), channel);

    source.Stop();
    h.Frame();
    EXPECT_EQ(source.DeviceChannel(), -1);
    EXPECT_FALSE(Device().IsChannelPlaying(channel));
}

TEST_F(AudioTest, SoundFieldsAreCheckedWhenSceneDataLoads) {
    try {
        // One load gathers all three faults into a single exception, in component order, instead
        // of stopping at the first.
        h.LoadScene(R"({"objects": [{"name": "A", "components": [
            {"type": "AudioSource", "clip": "no_such_sound"},
            {"type": "AudioSource", "clip": 3},
            {"type": "AudioSource", "group": "Voices"}]}]})");
        FAIL() << "the scene loaded";
    } catch (const rt::LoadError& e) {
        // The count is asserted because the lines below index the messages.
        ASSERT_EQ(e.Messages().size(), 3u);
        EXPECT_NE(e.Messages()[0].find("no_such_sound"), std::string::npos);
        EXPECT_NE(e.Messages()[1].find("/clip"), std::string::npos);
        EXPECT_NE(e.Messages()[2].find("Voices"), std::string::npos);
    }
    h.LoadScene(R"({"objects": [{"name": "B", "components": [
        {"type": "AudioSource", "clip": "crash", "group": "Music"}]}]})");
    EXPECT_EQ(h.Get<rt::AudioSource>("B").group, rt::AudioGroup::Music);
    EXPECT_EQ(h.Get<rt::AudioSource>("B").clip.Name(), "crash");
}

TEST_F(AudioTest, ARecipeThatCannotBeRenderedIsLoggedOnceAndPlaysAsASilentMoment) {
    rt::AudioClip::Define("broken", "voice kazoo\n");
    rt::AudioSource& first = Source(R"("clip": "broken")");
    rt::AudioSource& second = Source(R"("clip": "broken")");
    // The capture begins after both sources exist, so the counted error must arise from playing.
    // Two sources share the clip, and the single line shows that its failure is reported per clip,
    // not per source.
    rt::LogCapture log;
    first.Play();
    second.Play();
    h.Frame();
    EXPECT_FALSE(first.IsPlaying());
    EXPECT_FALSE(second.IsPlaying());
    EXPECT_EQ(LinesMentioning(log, rt::LogLevel::Error, "broken"), 1);
}

}  // namespace
