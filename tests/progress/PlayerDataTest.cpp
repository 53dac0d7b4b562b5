/*
 * Checks the life of the player data component and the moments at which it saves. Tests launch a
 * small scene through the fixture, change the live instance or the class-wide flags, then send a
 * scene change, a pause or a quit request. The outcome is read from the instance, the audio mixer,
 * the captured log and the save file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "progress/ProgressFixture.hpp"
#include "progress/SaveLoadService.hpp"
#include "run/GameManager.hpp"
#include "runtime/audio/AudioMixer.hpp"
#include "runtime/core/Application.hpp"
#include "runtime/core/Engine.hpp"

namespace {

using PlayerDataTest = ProgressFixture;

// A name the mixer does not know fails the test but does not stop it; the caller then compares
// whatever the call left in the variable, which starts at 0.
float MixerDecibels(const char* parameter) {
    float decibels = 0.0f;
    EXPECT_TRUE(rt::AudioMixer::GetFloat(parameter, decibels)) << parameter;
    return decibels;
}

TEST_F(PlayerDataTest, ANewPlayerStartsEmptyAndThePlayerDataOutlivesItsScene) {
    Launch();
    const ProgressState state = CaptureProgress();
    EXPECT_EQ(state.currentMoney, 0);
    EXPECT_EQ(
        state.totalDistance + state.highestDistance + state.deaths + state.destroyedObjects + state.totalGold,
        0);
    EXPECT_TRUE(state.firstPlayed);
    EXPECT_TRUE(state.ownedUpgrades.empty());
    const std::vector<std::pair<UpgradeTypes, int>> noBoosters = {
        {UpgradeTypes::REFUEL, 0}, {UpgradeTypes::NUMSHIELDS, 0}, {UpgradeTypes::HEADSTART, 0}};
    EXPECT_EQ(state.boosters, noBoosters);

    // The address is kept so that the check after the scene change proves the same object is still
    // there, not an equal new one.
    PlayerData* first = &Player();
    Game().LoadScene(R"({"objects": [{"name": "Other"}]})", "NextScene");
    Game().Frames(2);
    EXPECT_EQ(PlayerData::instance(), first);
    EXPECT_NE(Game().Find("PlayerData"), nullptr);
}

TEST_F(PlayerDataTest, ALaterCopyGivesUpOnlyItsOwnComponentAndTheFileIsNotReadAgain) {
    Launch();
    PlayerData* first = &Player();
    first->SetCurrentMoney(55);
    SaveLoadService::SaveGame();
    // The file now disagrees with the live game. Had the second component read it, the money would
    // be 999 below instead of 55. The 10 characters replaced are "Value":55 with its quotes.
    WriteSave(ReadSave().replace(ReadSave().find("\"Value\":55"), 10, "\"Value\":999"));
    log.Clear();

    // The Slider sits on the same object as the second PlayerData, so finding it afterwards shows
    // that the object itself was not destroyed.
    Game().LoadScene(R"({"objects": [{"name": "Copy", "components": [
        {"type": "Slider"}, {"type": "PlayerData"}]}]})",
                     "Startscreen");
    // Before the copy's component is gone, a pause still saves once, from the live instance only.
    Game().engine().NotifyApplicationPause(true);
    EXPECT_EQ(log.Count("Poose"), 1);
    Game().Frame();

    EXPECT_EQ(PlayerData::instance(), first);
    EXPECT_EQ(first->CurrentMoney(), 55);
    const rt::GameObject& copy = Game().Get("Copy");
    EXPECT_EQ(copy.GetComponent<PlayerData>(), nullptr);
    EXPECT_NE(copy.GetComponent<rt::Slider>(), nullptr);
    EXPECT_FALSE(copy.KeepAcrossScenes());
    EXPECT_EQ(log.Count("Game was succesfully loaded"), 0);
}

TEST_F(PlayerDataTest, MoneyIsNeverNegative) {
    Launch();
    for (const auto& [written, stored] : std::vector<std::pair<int, int>>{{7, 7}, {-5, 0}, {0, 0}, {-1, 0}}) {
        Player().SetCurrentMoney(written);
        EXPECT_EQ(Player().CurrentMoney(), stored) << written;
    }
}

TEST_F(PlayerDataTest, VolumesAreSliderValuesReadAsLinearGainsAndStoredInDecibels) {
    Launch();
    // The expected numbers are 20 * log10(value): 0.5 gives -6.0206 dB and 0.1 gives -20 dB.
    for (const auto& [value, decibels] :
         std::vector<std::pair<float, float>>{{1.0f, 0.0f}, {0.5f, -6.0206f}, {0.1f, -20.0f}}) {
        PlayerData::SetVolume("Effects", value);
        EXPECT_NEAR(MixerDecibels("Effects"), decibels, 1e-4f) << value;
    }
}

TEST_F(PlayerDataTest, BeforeTheFirstFrameTheSlidersSetTheMixer) {
    Launch(Sliders::Present, 0.5f);
    Game().Frame();
    for (const char* parameter : {"Master", "Effects", "Music"})
        EXPECT_NEAR(MixerDecibels(parameter), -6.0206f, 1e-4f);
}

TEST_F(PlayerDataTest, WithoutSlidersTheMixerIsLeftAlone) {
    Launch();
    // A level that no slider here would give, so a write by the player data during the frame would
    // show.
    rt::AudioMixer::SetFloat("Master", -12.0f);
    Game().Frame();
    EXPECT_EQ(MixerDecibels("Master"), -12.0f);
}

TEST_F(PlayerDataTest, GoingToTheBackgroundSavesOnlyOutsideARun) {
    Launch();
    // With a run going on, the pause must neither log nor write; the same call after the flag is
    // cleared does both.
    GameManager::InRun = true;
    Game().engine().NotifyApplicationPause(true);
    EXPECT_FALSE(SaveExists());
    EXPECT_EQ(log.Count("Poose"), 0);

    GameManager::InRun = false;
    Game().engine().NotifyApplicationPause(false);
    EXPECT_FALSE(SaveExists()) << "coming back does not save";

    PlayerData::ResettingSave = true;  // the background save does not ask
    Game().engine().NotifyApplicationPause(true);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Information, "Poose"));
    EXPECT_TRUE(log.Contains(rt::LogLevel::Information, "Game was saved!"));
    EXPECT_TRUE(SaveExists());
}

TEST_F(PlayerDataTest, AQuitRequestSavesAndLetsTheApplicationQuit) {
    Launch();
    Player().SetCurrentMoney(321);
    rt::Application::Quit();
    EXPECT_TRUE(rt::Application::IsQuitting());
    EXPECT_TRUE(log.Contains(rt::LogLevel::Information, "Quat"));
    ASSERT_TRUE(SaveExists());
    EXPECT_NE(ReadSave().find(R"({"Key":"currentMoney","Value":321})"), std::string::npos);
}

TEST_F(PlayerDataTest, AfterTheSaveWasDeletedTheQuitRequestDoesNotWriteIt) {
    Launch();
    SaveLoadService::SaveGame();
    SaveLoadService::DeleteSaveFile();
    // The flag is what holds the save back here. The quit itself still goes through and logs its
    // line, so the file's absence is the one difference from the test above.
    PlayerData::ResettingSave = true;
    rt::Application::Quit();
    EXPECT_TRUE(rt::Application::IsQuitting());
    EXPECT_TRUE(log.Contains(rt::LogLevel::Information, "Quat"));
    EXPECT_FALSE(SaveExists());
}

}  // namespace
