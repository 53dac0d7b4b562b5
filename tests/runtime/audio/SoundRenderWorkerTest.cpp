#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "TestFiles.hpp"
#include "runtime/audio/AudioClip.hpp"
#include "runtime/audio/AudioSource.hpp"
#include "runtime/audio/AudioSystem.hpp"
#include "runtime/audio/SoundRenderWorker.hpp"
#include "runtime/audio/SoundSynth.hpp"
#include "runtime/core/Assets.hpp"
#include "runtime/core/Behaviour.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/Log.hpp"
#include "runtime/data/Prefab.hpp"
#include "runtime/harness/Harness.hpp"

namespace {

constexpr const char* kBeep = "voice sine freq=880 attack=0.001 decay=0.2 sustain=0 release=0.05\n";
constexpr const char* kBoop = "voice square freq=110 attack=0.001 decay=0.4 sustain=0 release=0.05\n";
constexpr const char* kMelody =
    "tempo 120\nbeats 4\ninstrument lead triangle\ntrack lead: A4/1 C5/1 E5/1 A5/1\n";

class SoundRenderWorkerTest : public ::testing::Test {
  protected:
    ~SoundRenderWorkerTest() override { rt::AudioClip::ForgetDefinitions(); }
    // A sound player holding `clip`, loaded into the running game.
    rt::AudioSource& Speaker(const std::string& clip) {
        return *h.Spawn(R"({"name": "Speaker", "components": [{"type": "AudioSource", "clip": ")" + clip +
                        R"("}]})")
                    .GetComponent<rt::AudioSource>();
    }
    rt::Harness h;
};

struct RecipeCase {
    const char* name;
    const char* recipe;
};

class RenderedAheadTest : public SoundRenderWorkerTest, public testing::WithParamInterface<RecipeCase> {};

// Whether the worker got to it first or the first play took it off the queue, the samples are
// the synthesiser's own.
TEST_P(RenderedAheadTest, SoundsRenderedAheadAreTheSynthesisersSamples) {
    const std::string name = std::string("ahead_") + GetParam().name;
    rt::AudioClip::Define(name, GetParam().recipe);
    Speaker(name);
    const auto expected = rt::SoundSynth::Render(GetParam().recipe, name);
    EXPECT_EQ(*rt::AudioClip(name).Pcm(), expected);
}

INSTANTIATE_TEST_SUITE_P(Recipes, RenderedAheadTest,
                         testing::Values(RecipeCase{"Effect", kBeep}, RecipeCase{"Music", kMelody}),
                         [](const testing::TestParamInfo<RecipeCase>& info) {
                             return std::string(info.param.name);
                         });

// Taken where it is needed, rendered there (Take) or by the worker ahead of the rest of the queue
// (TakeWhenRendered): either way the synthesiser's samples, once, and the rest of the queue kept.
struct TakeCase {
    const char* name;
    std::optional<rt::SoundRenderWorker::Result> (rt::SoundRenderWorker::*take)(const std::string&);
};

class QueuedRecipeTest : public SoundRenderWorkerTest, public testing::WithParamInterface<TakeCase> {};

TEST_P(QueuedRecipeTest, AQueuedRecipeIsTakenOffTheQueueWhereItIsNeeded) {
    rt::SoundRenderWorker& worker = rt::SoundRenderWorker::Shared();
    const auto take = GetParam().take;
    for (int i = 0; i < 6; ++i)
        worker.Request("test:" + std::to_string(i), "queued", kMelody);
    const auto last = (worker.*take)("test:5");
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(*last->samples, rt::SoundSynth::Render(kMelody, "queued"));
    EXPECT_FALSE((worker.*take)("test:5").has_value()) << "taken once";
    for (int i = 0; i < 5; ++i) {
        const auto queued = (worker.*take)("test:" + std::to_string(i));
        ASSERT_TRUE(queued.has_value()) << i;
        EXPECT_EQ(*queued->samples, *last->samples) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Takes, QueuedRecipeTest,
    testing::Values(TakeCase{"RenderedByTheTaker", &rt::SoundRenderWorker::Take},
                    TakeCase{"RenderedByTheWorker", &rt::SoundRenderWorker::TakeWhenRendered}),
    [](const testing::TestParamInfo<TakeCase>& info) { return std::string(info.param.name); });

// A game played for a player asks for every sound recipe on disk ahead, .sfx and .music, and
// for nothing else in the sounds folder: each is on the worker's queue, rendering to the
// synthesiser's own samples.
TEST_F(SoundRenderWorkerTest, EveryRecipeOnDiskIsAskedForAheadAtOnce) {
    const std::filesystem::path assets = FreshTestDirectory();
    struct ShippedAssetsAfter {
        std::filesystem::path shipped = rt::Assets::Directory();
        ~ShippedAssetsAfter() { rt::Assets::SetDirectory(shipped); }
    } restore;
    std::filesystem::create_directories(assets / "sounds");
    std::ofstream(assets / "sounds" / "beep.sfx") << kBeep;
    std::ofstream(assets / "sounds" / "melody.music") << kMelody;
    std::ofstream(assets / "sounds" / "notes.txt") << kBoop;
    rt::Assets::SetDirectory(assets);
    rt::AudioClip::RenderEveryRecipeAhead();
    rt::SoundRenderWorker& worker = rt::SoundRenderWorker::Shared();
    for (const RecipeCase& c : {RecipeCase{"beep.sfx", kBeep}, RecipeCase{"melody.music", kMelody}}) {
        SCOPED_TRACE(c.name);
        const auto ahead = worker.Take((assets / "sounds" / c.name).string());
        ASSERT_TRUE(ahead) << "not asked for ahead";
        EXPECT_EQ(*ahead->samples, rt::SoundSynth::Render(c.recipe, c.name));
    }
    EXPECT_FALSE(worker.Take((assets / "sounds" / "notes.txt").string())) << "not a recipe";
}

// Names a template in its data, as a spawner does, so that the scene gets copies of it made ahead.
class NamesTemplate : public rt::Behaviour {
  public:
    static void Reflect(rt::TypeBuilder<NamesTemplate>& t) { t.Field("copies", &NamesTemplate::copies); }
    rt::Prefab copies;
};
RT_REGISTER_COMPONENT(NamesTemplate);

struct LaterPlayerCase {
    const char* name;
    const char* scene;
};

class LaterPlayerTest : public SoundRenderWorkerTest, public testing::WithParamInterface<LaterPlayerCase> {
  protected:
    ~LaterPlayerTest() override { rt::Prefab::ForgetDefinitions(); }
};

// A sound player that wakes only later in a scene, minutes on maybe, has its sound asked for
// when the scene arrives, so that its first play finds it rendered: nothing to read or render then.
TEST_P(LaterPlayerTest, ItsSoundIsAskedForInTheFrameTheSceneArrives) {
    rt::AudioClip::Define("later", kBeep);
    rt::Prefab::Define("speaker",
                       R"({"name": "Speaker", "components": [{"type": "AudioSource", "clip": "later"}]})");
    h.engine().GetSystem<rt::AudioSystem>();  // as the game has it from its start
    h.LoadScene(GetParam().scene);
    EXPECT_FALSE(rt::SoundRenderWorker::Shared().IsRequested("defined:later"))
        << "asked for by a source awake";
    h.Frame();
    EXPECT_TRUE(rt::SoundRenderWorker::Shared().IsRequested("defined:later") ||
                rt::AudioClip("later").IsReady());
}

INSTANTIATE_TEST_SUITE_P(
    Players, LaterPlayerTest,
    testing::Values(LaterPlayerCase{"InactiveInTheScene", R"({"objects": [{"name": "Asleep", "active": false,
                        "components": [{"type": "AudioSource", "clip": "later"}]}]})"},
                    LaterPlayerCase{"InATemplateTheSceneNames", R"({"objects": [{"name": "Spawner",
                        "components": [{"type": "NamesTemplate", "copies": "speaker"}]}]})"}),
    [](const testing::TestParamInfo<LaterPlayerCase>& info) { return std::string(info.param.name); });

// A game drawn for a player does not wait for music still rendering: the audio device starts
// it once it is ready. The source itself plays on from its Play meanwhile, as it would have anyway, so
// the game sees the same whichever thread rendered the music and when.
TEST_F(SoundRenderWorkerTest, MusicStillRenderingStartsOnTheCardOnceReadyWhileItsSourcePlaysOn) {
    rt::AudioSystem& audio = h.engine().GetSystem<rt::AudioSystem>();
    if (!audio.Device().IsOpen()) GTEST_SKIP() << "no audio device, not even SDL's dummy driver";
    audio.NeverWaitForTheWorker(true);
    rt::AudioClip::Define("late_music", kMelody);
    rt::AudioSource& music = *h.Spawn(R"({"name": "Music", "components": [{"type": "AudioSource",
        "clip": "late_music", "loop": true, "group": "Music", "playOnAwake": true}]})")
                                  .GetComponent<rt::AudioSource>();
    h.clock().Set(0.5f);
    h.Frames(5);
    EXPECT_FLOAT_EQ(music.Time(), 0.5f) << "2.5 s into a loop of 2 s";
    while (!rt::SoundRenderWorker::Shared().Idle())
        std::this_thread::yield();
    h.Frame();
    ASSERT_GE(music.DeviceChannel(), 0);
    EXPECT_TRUE(audio.Device().IsChannelPlaying(music.DeviceChannel()));
    EXPECT_EQ(*music.clip.Pcm(), rt::SoundSynth::Render(kMelody, "late_music"));
}

// A game drawn for a player does not wait behind the worker's queue for an effect either: one the
// worker has not started on, queued behind long music, is rendered where it is played, while the
// music renders on; the same samples as the worker's.
TEST_F(SoundRenderWorkerTest, AnEffectQueuedBehindMusicIsRenderedWhereItIsPlayed) {
    rt::AudioSystem& audio = h.engine().GetSystem<rt::AudioSystem>();
    audio.NeverWaitForTheWorker(true);
    // Long enough to keep both worker threads busy well past the effect's play.
    std::string longMusic =
        "tempo 120\nbeats 400\ninstrument lead triangle\n"
        "echo lead delay=0.5 feedback=0.6 mix=0.5\ntrack lead:";
    for (int i = 0; i < 100; ++i)
        longMusic += " A4/1 C5/1 E5/1 A5/1";
    rt::AudioClip::Define("long_music_a", longMusic);
    rt::AudioClip::Define("long_music_b", longMusic + "\n");
    rt::AudioClip::Define("queued_effect", kBoop);
    for (const char* name : {"long_music_a", "long_music_b", "queued_effect"})
        rt::AudioClip(name).RenderAhead();
    // The worker's two threads start and take up the music first.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    rt::AudioSource& effect = Speaker("queued_effect");
    effect.Play();
    h.Frame();
    EXPECT_FALSE(rt::AudioClip("long_music_a").IsReady() || rt::AudioClip("long_music_b").IsReady())
        << "the frame went on while both pieces of music rendered";
    EXPECT_TRUE(effect.clip.IsReady());
    EXPECT_EQ(*effect.clip.Pcm(), rt::SoundSynth::Render(kBoop, "queued_effect"));
    if (audio.Device().IsOpen()) {
        EXPECT_GE(effect.DeviceChannel(), 0) << "started in its own frame";
    }
}

TEST_F(SoundRenderWorkerTest, ARedefinedSoundPlaysItsNewRecipeNotTheOneRenderedAhead) {
    rt::AudioClip::Define("changing", kBeep);
    Speaker("changing");
    rt::AudioClip::Define("changing", kBoop);
    EXPECT_EQ(*rt::AudioClip("changing").Pcm(), rt::SoundSynth::Render(kBoop, "changing"));
}

TEST_F(SoundRenderWorkerTest, ABrokenRecipeRenderedAheadIsSilenceLoggedOnItsFirstUse) {
    rt::AudioClip::Define("broken_ahead", "voice kazoo\n");
    Speaker("broken_ahead");
    rt::LogCapture log;
    EXPECT_TRUE(rt::AudioClip("broken_ahead").Pcm()->empty());
    EXPECT_TRUE(rt::AudioClip("broken_ahead").Pcm()->empty());
    int errors = 0;
    for (const rt::LogLine& line : log.Lines())
        if (line.level == rt::LogLevel::Error && line.text.find("broken_ahead") != std::string::npos)
            ++errors;
    EXPECT_EQ(errors, 1);
}

// Sounds queued ahead when a game ends are dropped, and the one in hand is finished before the end
// returns: a program that exits next has no thread rendering while its statics are torn down.
TEST(SoundRenderWorkerEndTest, AGameThatEndsLeavesNoSoundRenderingBehindIt) {
    rt::SoundRenderWorker& worker = rt::SoundRenderWorker::Shared();
    {
        rt::Harness game;
        game.Spawn(R"({"name": "Speaker", "components": [{"type": "AudioSource"}]})");
        for (int i = 0; i < 8; ++i)
            worker.Request("ending:" + std::to_string(i), "queued", kMelody);
    }
    EXPECT_TRUE(worker.Idle());
    for (int i = 0; i < 8; ++i) {
        const auto left = worker.Take("ending:" + std::to_string(i));
        if (left) {
            EXPECT_EQ(*left->samples, rt::SoundSynth::Render(kMelody, "queued")) << "finished whole";
        }
    }
}

}  // namespace
