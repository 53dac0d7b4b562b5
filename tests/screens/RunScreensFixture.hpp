#pragma once

#include <string>

#include "audio/AudioManager.hpp"
#include "progress/ProgressFixture.hpp"
#include "run/GameManager.hpp"
#include "run/Spawner.hpp"
#include "runtime/audio/AudioSource.hpp"
#include "screens/PauseMenu.hpp"
#include "screens/SelectionScreen.hpp"

// The game's run scene, entered the way the game enters it: the player data is already there, and
// the scenes its screens leave for are the game's own.
class RunScreensFixture : public ProgressFixture {
  protected:
    void EnterRun() {
        Launch();
        Game().LoadSceneFile("RocketScene");
    }
    // Past the start countdown: fuel burns and hazards come.
    void PastCountdown() { Game().Seconds(3.5f); }
    // Leaves the time for a scene load to complete.
    void AwaitLoad() { Game().Frames(3); }

    GameManager& Run() { return *GameManager::instance(); }
    PauseMenu& Pause() { return Game().Get<PauseMenu>("PauseMenu"); }
    void Press(const std::string& button) { Game().Get<rt::Button>(button).onClick.Invoke(); }
    bool Shown(const std::string& path) { return Game().Get(path).ActiveSelf(); }
    bool Running() { return Run().ConsumeFuel() && Run().GetSpawner()->Spawn(); }
    bool Halted() { return !Run().ConsumeFuel() && !Run().GetSpawner()->Spawn(); }
    std::string Scene() { return Game().engine().CurrentSceneName(); }
    int Held(UpgradeTypes kind) { return Player().TemporaryItemsOwned().Item(kind); }
    rt::AudioSource& Music() { return *AudioManager::StaticMusicInstance()->GetComponent<rt::AudioSource>(); }
};
