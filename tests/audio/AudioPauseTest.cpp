#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "audio/AudioManager.hpp"
#include "audio/AudioPause.hpp"
#include "bot/PlayerBot.hpp"
#include "run/ShippedRunScene.hpp"
#include "runtime/core/Behaviour.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/harness/Harness.hpp"

namespace {

// A behaviour with two sounds of its own, one of them missing, and a list of sounds as a run
// keeps them, that follows a pause event from waking to going.
class Jukebox : public rt::Behaviour {
  public:
    static void Reflect(rt::TypeBuilder<Jukebox>& t) {
        t.Field("hum", &Jukebox::hum).Field("missing", &Jukebox::missing).Field("chimes", &Jukebox::chimes);
    }
    void Awake() override { AudioPause::Join(pauses, *this); }
    void OnDestroy() override { AudioPause::Leave(pauses, *this); }
    void PauseSounds(bool pause) {
        AudioPause::Apply(pause, {hum.Get(), missing.Get()});
        AudioPause::Apply(pause, chimes);
    }

    rt::Ref<rt::AudioSource> hum;
    rt::Ref<rt::AudioSource> missing;
    std::vector<rt::Ref<rt::AudioSource>> chimes;
    static inline rt::Event<bool> pauses;
};
RT_REGISTER_COMPONENT(Jukebox);

class AudioPauseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Jukebox::pauses.Clear();
        h.LoadScene(R"({"objects": [
  {"name": "Box", "components": [{"type": "Jukebox", "hum": "Hum", "chimes": ["Chime", "Quiet"]}]},
  {"name": "Hum", "components": [{"type": "AudioSource", "clip": "ufo_hum", "loop": true}]},
  {"name": "Chime", "components": [{"type": "AudioSource", "clip": "coin_collect", "loop": true}]},
  {"name": "Quiet", "components": [{"type": "AudioSource", "clip": "coin_collect"}]},
  {"name": "Other", "components": [{"type": "AudioSource", "clip": "ufo_hum", "loop": true}]}]})");
        for (const char* name : {"Hum", "Chime", "Other"})
            Sound(name).Play();
        h.Frame();
    }
    void TearDown() override { Jukebox::pauses.Clear(); }
    rt::AudioSource& Sound(const std::string& name) { return h.Get<rt::AudioSource>(name); }

    rt::Harness h;
};

TEST_F(AudioPauseTest, ThePauseHoldsTheOwnersPlayingSoundsAndTheResumeLetsThemGoOn) {
    Jukebox::pauses.Raise(true);
    EXPECT_TRUE(Sound("Hum").IsPaused());
    EXPECT_TRUE(Sound("Chime").IsPaused());
    EXPECT_FALSE(Sound("Quiet").IsPaused()) << "a stopped sound stays stopped";
    EXPECT_TRUE(Sound("Other").IsPlaying()) << "a sound the owner does not list";

    Jukebox::pauses.Raise(false);
    EXPECT_TRUE(Sound("Hum").IsPlaying());
    EXPECT_TRUE(Sound("Chime").IsPlaying());
    EXPECT_FALSE(Sound("Quiet").IsPlaying());
}

TEST_F(AudioPauseTest, AnOwnerThatWentLeavesTheEventAndItsSoundsPlayOn) {
    ASSERT_EQ(Jukebox::pauses.Count(), 1);
    h.engine().Destroy(&h.Get("Box"));
    h.Frame();
    EXPECT_EQ(Jukebox::pauses.Count(), 0);
    Jukebox::pauses.Raise(true);
    EXPECT_TRUE(Sound("Hum").IsPlaying());
}

// The shipped run played by the skilled bot, so that hazards, pickups, coins, the rope and the
// rocket make their sounds: every sound the run's pause holds comes back as the run resumes, and
// the behaviours that join the pause leave it as they go.
class RunAudioPauseTest : public ShippedRunSceneTest {};

TEST_F(RunAudioPauseTest, EverySoundTheRunsPauseHoldsComesBackAndNoHandlerOutlivesItsOwner) {
    LoadShippedRun(1);
    h.engine().GetSystem<PlayerBot>().Play(PlayerBot::Style::Skilled, 1, false);
    std::set<std::string> held;
    for (int check = 0; check < 48; ++check) {
        h.Seconds(2.5f);
        std::vector<rt::AudioSource*> playing;
        h.engine().ForEachObject([&](rt::GameObject& object) {
            for (rt::AudioSource* sound : object.GetComponents<rt::AudioSource>())
                if (sound->IsPlaying() && sound != AudioManager::MusicSource()) playing.push_back(sound);
        });
        Run().PauseAllAudioEvent.Raise(true);
        std::vector<rt::AudioSource*> paused;
        for (rt::AudioSource* sound : playing)
            if (sound->IsPaused()) paused.push_back(sound);
        Run().PauseAllAudioEvent.Raise(false);
        for (rt::AudioSource* sound : paused) {
            EXPECT_TRUE(sound->IsPlaying()) << sound->gameObject().Name() << " at " << check;
            held.insert(sound->gameObject().Name());
        }
        // The manager, the rocket, the rope, the coins and the hazards in play: a handler per
        // hazard spawned in the run would pass this by far.
        EXPECT_LE(Run().PauseAllAudioEvent.Count(), 16) << "at " << check;
    }
    EXPECT_GE(held.size(), 6u) << "sounds of the rope, the rocket, coins, hazards and pickups";
}

}  // namespace
