#include <gtest/gtest.h>

#include <string>

#include "audio/AudioManager.hpp"
#include "runtime/audio/AudioClip.hpp"
#include "runtime/audio/AudioSource.hpp"
#include "runtime/audio/AudioSystem.hpp"
#include "runtime/data/SceneManager.hpp"
#include "runtime/harness/Harness.hpp"

namespace {

// Four beats at 60 bpm: a loop of exactly four seconds.
constexpr const char* kFourSecondLoop = "tempo 60\nbeats 4\ninstrument tone sine\ntrack tone: A4/4\n";

std::string Bool(bool b) {
    return b ? "true" : "false";
}

// A scene whose music object, `name`, sits under a holder object and carries its own manager.
std::string SceneWithMusic(const std::string& name, bool destroyMusicInstance, bool saveMusicInstance) {
    return R"({"objects": [{"name": "Audio", "children": [{"name": ")" + name + R"(", "components": [
        {"type": "AudioSource", "clip": "test_music", "loop": true, "group": "Music", "playOnAwake": true},
        {"type": "AudioManager", "destroyMusicInstance": )" +
           Bool(destroyMusicInstance) + R"(, "saveMusicInstance": )" + Bool(saveMusicInstance) +
           R"(, "musicInstance": "Audio/)" + name + R"("}]}]}]})";
}

class MusicTest : public ::testing::Test {
  protected:
    MusicTest() {
        rt::AudioClip::Define("test_music", kFourSecondLoop);
        h.clock().Set(0.25f);
        rt::SceneManager::Current().DefineScene("Empty", R"({"objects": []})");
    }
    ~MusicTest() override { rt::AudioClip::ForgetDefinitions(); }

    // Loads a scene the way the game does: asked for in one frame, in place at the end of the
    // next; what the new scene's managers destroyed is gone at the end of the frame after.
    void SwitchTo(const std::string& name, const std::string& json) {
        ArriveIn(name, json);
        h.Frame();
    }
    void SwitchTo(const std::string& name) {
        rt::SceneManager::Current().LoadSceneAsync(name);
        h.Frames(3);
    }
    void ArriveIn(const std::string& name, const std::string& json) {
        rt::SceneManager::Current().DefineScene(name, json);
        rt::SceneManager::Current().LoadSceneAsync(name);
        h.Frames(2);
    }
    rt::GameObject* FindAnywhere(const std::string& name) {
        if (rt::GameObject* root = h.Find(name)) return root;
        return h.Find("Audio/" + name);
    }

    rt::Harness h;
};

TEST_F(MusicTest, MusicKeptByBothFlagsPlaysOnThroughTwoSceneChangesWithoutRestarting) {
    h.LoadScene(SceneWithMusic("StartMusic", true, true), "Startscreen");
    ASSERT_NE(h.Find("StartMusic"), nullptr) << "the surviving music is a top-level object";
    rt::Ref<rt::AudioSource> music = &h.Get<rt::AudioSource>("StartMusic");
    ASSERT_EQ(AudioManager::StaticMusicInstance(), &music->gameObject());
    h.Frames(3);
    ASSERT_FLOAT_EQ(music->Time(), 0.75f);
    const int channel = music->DeviceChannel();

    ArriveIn("BoosterSelection", SceneWithMusic("SelectionMusic", true, true));
    rt::Ref<rt::AudioSource> copy = &h.Get<rt::AudioSource>("Audio/SelectionMusic");
    EXPECT_EQ(copy->DeviceChannel(), -1) << "the copy on its way out is never heard";
    h.Frame();
    EXPECT_FALSE(copy) << "the second scene's own copy is gone";
    ASSERT_TRUE(music);
    EXPECT_EQ(AudioManager::StaticMusicInstance(), &music->gameObject());
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FLOAT_EQ(music->Time(), 1.5f);

    SwitchTo("Startscreen", SceneWithMusic("StartMusic", true, true));
    ASSERT_TRUE(music);
    EXPECT_EQ(AudioManager::StaticMusicInstance(), &music->gameObject());
    EXPECT_FLOAT_EQ(music->Time(), 2.25f) << "the position went on through both changes";
    EXPECT_EQ(music->DeviceChannel(), channel) << "the audio device was not restarted either";
    int musicObjects = 0;
    for (rt::GameObject* root : h.engine().RootObjects())
        if (root->GetComponentInChildren<rt::AudioSource>()) ++musicObjects;
    EXPECT_EQ(musicObjects, 1);
}

// What a second scene with the given flags makes of the music, with or without music surviving
// from the first scene. "Kept" objects are still there after a further change to an empty scene.
struct FlagCase {
    const char* name;
    bool destroyMusicInstance, saveMusicInstance, musicSurvives;
    bool oldKept;
    bool newInScene, newKept;
    const char* surviving;  // which object StaticMusicInstance names afterwards, or ""
};

class MusicFlagTest : public MusicTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(MusicFlagTest, TheSecondScenesFlagsDecideWhichMusicSurvives) {
    const FlagCase& c = GetParam();
    if (c.musicSurvives)
        h.LoadScene(SceneWithMusic("Old", true, true), "First");
    else
        h.LoadScene(R"({"objects": []})", "First");
    h.Frames(2);
    rt::Ref<rt::GameObject> old = h.Find("Old");

    SwitchTo("Second", SceneWithMusic("New", c.destroyMusicInstance, c.saveMusicInstance));
    rt::Ref<rt::GameObject> fresh = FindAnywhere("New");
    EXPECT_EQ(static_cast<bool>(old), c.oldKept);
    EXPECT_EQ(static_cast<bool>(fresh), c.newInScene);
    const std::string surviving =
        AudioManager::StaticMusicInstance() ? AudioManager::StaticMusicInstance()->Name() : "";
    EXPECT_EQ(surviving, c.surviving);
    if (old) {
        EXPECT_FLOAT_EQ(old->GetComponent<rt::AudioSource>()->Time(), 1.25f) << "the old music plays on";
    }

    SwitchTo("Empty");
    EXPECT_EQ(static_cast<bool>(old), c.oldKept);
    EXPECT_EQ(static_cast<bool>(fresh), c.newKept);
    if (fresh) {
        EXPECT_TRUE(fresh->GetComponent<rt::AudioSource>()->IsPlaying());
    }
}

INSTANTIATE_TEST_SUITE_P(
    AudioManager, MusicFlagTest,
    ::testing::Values(
        // Neither flag: nothing changes; the scene's own music is the scene's.
        FlagCase{"NeitherFlagWithMusicSurviving", false, false, true, true, true, false, "Old"},
        FlagCase{"NeitherFlagWithoutMusic", false, false, false, false, true, false, ""},
        // Keep only: the scene's music replaces what survived.
        FlagCase{"KeepWithMusicSurviving", false, true, true, false, true, true, "New"},
        FlagCase{"KeepWithoutMusic", false, true, false, false, true, true, "New"},
        // Both: the surviving music plays on, the scene's copy goes; with none, the copy survives.
        FlagCase{"BothWithMusicSurviving", true, true, true, true, false, false, "Old"},
        FlagCase{"BothWithoutMusic", true, true, false, false, true, true, "New"},
        // Remove only: the surviving music goes, and the scene's own with it; with none, the scene's
        // own music stays, as the scene's.
        FlagCase{"RemoveWithMusicSurviving", true, false, true, false, false, false, ""},
        FlagCase{"RemoveWithoutMusic", true, false, false, false, true, false, ""}),
    [](const ::testing::TestParamInfo<FlagCase>& info) { return std::string(info.param.name); });

TEST_F(MusicTest, TheGamesMusicTemplatesKeepTheMenuMusicAndLetTheRunMusicReplaceIt) {
    rt::AudioClip::Define("menu_music", kFourSecondLoop);
    rt::AudioClip::Define("run_music", kFourSecondLoop);
    h.LoadScene(R"({"objects": [{"prefab": "music_menu"}]})", "Startscreen");
    rt::Ref<rt::GameObject> menu = AudioManager::StaticMusicInstance();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->GetComponent<rt::AudioSource>()->group, rt::AudioGroup::Music);

    SwitchTo("BoosterSelection", R"({"objects": [{"prefab": "music_menu"}]})");
    EXPECT_EQ(AudioManager::StaticMusicInstance(), menu.Get());
    EXPECT_FLOAT_EQ(menu->GetComponent<rt::AudioSource>()->Time(), 0.75f);

    SwitchTo("RocketScene", R"({"objects": [{"prefab": "music_run"}]})");
    EXPECT_FALSE(menu);
    ASSERT_NE(AudioManager::StaticMusicInstance(), nullptr);
    rt::AudioSource* run = AudioManager::StaticMusicInstance()->GetComponent<rt::AudioSource>();
    EXPECT_EQ(run->clip.Name(), "run_music");
    EXPECT_TRUE(run->IsPlaying());
    EXPECT_TRUE(run->loop);
}

}  // namespace
