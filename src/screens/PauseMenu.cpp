#include "screens/PauseMenu.hpp"

#include "audio/AudioManager.hpp"
#include "progress/PlayerData.hpp"
#include "progress/SaveLoadService.hpp"
#include "run/CoinManager.hpp"
#include "run/GameManager.hpp"
#include "run/GameOverDisplay.hpp"
#include "run/RocketBehaviour.hpp"
#include "run/Spawner.hpp"
#include "runtime/audio/AudioSource.hpp"
#include "runtime/core/Application.hpp"
#include "runtime/core/Log.hpp"
#include "runtime/core/Time.hpp"
#include "runtime/data/SceneManager.hpp"
#include "screens/SceneChange.hpp"
#include "screens/SceneNames.hpp"
#include "screens/SelectionScreen.hpp"

RT_REGISTER_COMPONENT(PauseMenu);

namespace {
constexpr const char* kQuitMessage = "Quit game";
}  // namespace

void PauseMenu::Reflect(rt::TypeBuilder<PauseMenu>& t) {
    t.Field("PauseMenuUI", &PauseMenu::PauseMenuUI)
        .Field("countText", &PauseMenu::countText)
        .Field("buttonsToDisable", &PauseMenu::buttonsToDisable)
        .Field("loadingScreen", &PauseMenu::loadingScreen)
        .Field("loadingBar", &PauseMenu::loadingBar)
        .Method("PauseGame", &PauseMenu::PauseGame)
        .Method("Crash", &PauseMenu::Crash)
        .Method("RestartLevel", &PauseMenu::RestartLevel)
        .Method("LoadMenu", &PauseMenu::LoadMenu)
        .Method("Quit", &PauseMenu::Quit);
}

// A call or a switch to another app in the middle of a run pauses it, as the pause button does; a
// run that is already paused, over or being left stays as it is.
void PauseMenu::OnApplicationPause(bool paused) {
    // Coming back to the application does not resume the run. The loading check is needed because
    // RestartLevel and LoadMenu clear isPaused before the scene is gone.
    if (paused && !isPaused && RunGoingOn() && !rt::SceneManager::Current().IsLoading()) Pause();
}

bool PauseMenu::RunGoingOn() {
    const GameManager* run = GameManager::instance();
    return run && run->GetSpawner() && !run->IsGameOver();
}

// A run that is over has nothing to pause.
void PauseMenu::PauseGame() {
    if (isPaused)
        Resume();
    else if (RunGoingOn())
        Pause();
}

// Dereferences the manager and its spawner unchecked, so callers must have seen RunGoingOn return
// true.
void PauseMenu::Pause() {
    GameManager& run = *GameManager::instance();
    Spawner& spawner = *run.GetSpawner();
    // The countdown has not finished: it switches fuel use and spawning on itself when it ends.
    if (!run.ConsumeFuel() && !spawner.Spawn()) counterActive = true;
    // These two calls must follow the countdown test: once both are off, any pause would look like
    // one taken during the countdown, and Resume would leave fuel and spawning off.
    run.SetConsumeFuel(false);
    spawner.SetSpawn(false);
    rt::Time::SetTimeScale(0.0f);
    if (PauseMenuUI) PauseMenuUI->SetActive(true);
    if (countText) countText->SetActive(false);
    isPaused = true;
    if (rt::AudioSource* music = AudioManager::MusicSource()) music->Pause();
    if (run.PauseAllAudioEvent.Count() > 0) run.PauseAllAudioEvent.Raise(true);
}

void PauseMenu::Resume() {
    GameManager* run = GameManager::instance();
    // After a pause in the countdown both stay off here, as switching them on would start the run
    // before the countdown ends.
    if (!counterActive && run) {
        run->SetConsumeFuel(true);
        if (Spawner* spawner = run->GetSpawner()) spawner->SetSpawn(true);
    }
    counterActive = false;
    rt::Time::SetTimeScale(1.0f);
    if (PauseMenuUI) PauseMenuUI->SetActive(false);
    if (countText) countText->SetActive(true);
    isPaused = false;
    if (rt::AudioSource* music = AudioManager::MusicSource()) music->UnPause();
    if (run && run->PauseAllAudioEvent.Count() > 0) run->PauseAllAudioEvent.Raise(false);
}

void PauseMenu::Crash() {
    PauseGame();
    GameManager* run = GameManager::instance();
    if (!run || run->IsGameOver()) return;
    if (GameOverDisplay* panel = run->GameOverPanel()) panel->ShowGivenUp();
    run->SetCurrentFuel(0.0f);
}

void PauseMenu::RestartLevel() {
    const GameManager* run = GameManager::instance();
    if (!run) return;
    isPaused = false;
    // The old run plays on while the new one loads: a coin of it landing then must not add to the
    // coins given back.
    if (CoinManager* coins = run->CoinM()) coins->DropCoinsForRestart();
    RestoreBeforeRun(run->BeforeRun());
    RocketBehaviour::ResetWarpState();
    LoadScene(SceneNames::kRun);
}

// A run without player data recorded nothing, and has nothing to give back.
void PauseMenu::RestoreBeforeRun(const SerializableDictionary<std::string, int>& before) {
    PlayerData* player = PlayerData::instance();
    if (!player || before.Count() == 0) return;
    // Values are replaced, not added: with 500 coins at the start and 620 now, the player is back
    // at 500.
    player->SetCurrentMoney(before.Item("currentMoney"));
    PlayerData::OwnedBoosters& boosters = player->TemporaryItemsOwned();
    boosters.ReplaceValue(UpgradeTypes::NUMSHIELDS, before.Item("numShields"));
    boosters.ReplaceValue(UpgradeTypes::REFUEL, before.Item("refuels"));
    boosters.ReplaceValue(UpgradeTypes::HEADSTART, before.Item("headstarts"));
}

void PauseMenu::LoadMenu() {
    isPaused = false;
    SelectionScreen::EmptyBoosters();
    // Passing true empties the slots without a refund.
    SelectionScreen::ResetBoostersTaken(true);
    RocketBehaviour::ResetWarpState();
    GameManager::InRun = false;
    LoadScene(SceneNames::kHome);
}

void PauseMenu::Quit() {
    rt::Log::Info(kQuitMessage);
    SaveLoadService::SaveGame();
    // Where the game cannot close, the saved game goes back to the start screen instead.
    if (rt::Application::CanClose()) return rt::Application::Quit();
    LoadMenu();
}

void PauseMenu::LoadScene(const char* scene) {
    SceneChange::Start(*this, scene, loadingScreen, buttonsToDisable, loadingBar);
}
