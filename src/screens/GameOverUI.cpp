/*
 * Ends a run on screen, then leaves for another scene. GameOver stops the run, records it in the
 * player data and fills the panel's texts; from then on LateUpdate keeps the coin count current.
 * Restart, MainMenu and ReturnToWorkshop each call ResetValues before Leave, so the static run
 * state is clean before the next scene loads. The player data is optional: without it the distance
 * still shows, but nothing is recorded.
 */
#include "screens/GameOverUI.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "audio/AudioManager.hpp"
#include "common/SaturatingAdd.hpp"
#include "progress/PlayerData.hpp"
#include "run/CoinManager.hpp"
#include "run/GameManager.hpp"
#include "run/RocketBehaviour.hpp"
#include "run/Spawner.hpp"
#include "runtime/audio/AudioSource.hpp"
#include "runtime/core/Time.hpp"
#include "screens/Homescreen.hpp"
#include "screens/SceneChange.hpp"
#include "screens/SceneNames.hpp"
#include "screens/SelectionScreen.hpp"

RT_REGISTER_COMPONENT(GameOverUI);

namespace {
constexpr const char* kDistanceUnit = " KM";
constexpr const char* kBestPrefix = "BEST ";
constexpr const char* kCoinsPrefix = "+";
constexpr const char* kCoinsUnit = " COINS";
}  // namespace

void GameOverUI::Reflect(rt::TypeBuilder<GameOverUI>& t) {
    t.Field("pause", &GameOverUI::pause, rt::Required)
        .Field("pointsText", &GameOverUI::pointsText, rt::Required)
        .Field("buttonsToDisable", &GameOverUI::buttonsToDisable)
        .Field("hudElement", &GameOverUI::hudElement, rt::Required)
        .Field("loadingScreen", &GameOverUI::loadingScreen)
        .Field("loadingBar", &GameOverUI::loadingBar)
        .Field("bestText", &GameOverUI::bestText)
        .Field("newBestMark", &GameOverUI::newBestMark)
        .Field("coinsText", &GameOverUI::coinsText)
        .Field("titleText", &GameOverUI::titleText)
        .Field("givenUpTitle", &GameOverUI::givenUpTitle)
        .Method("Restart", &GameOverUI::Restart)
        .Method("MainMenu", &GameOverUI::MainMenu)
        .Method("ReturnToWorkshop", &GameOverUI::ReturnToWorkshop);
}

void GameOverUI::GameOver() {
    GameManager* run = GameManager::instance();
    if (!run) return;
    GameManager& manager = *run;
    manager.SetConsumeFuel(false);
    if (Spawner* spawner = manager.GetSpawner()) spawner->SetSpawn(false);
    GameManager::InRun = false;
    gameObject().SetActive(true);
    pause->SetActive(false);
    hudElement->SetActive(false);
    rt::Time::SetTimeScale(0.0f);
    if (rt::AudioSource* music = AudioManager::MusicSource()) music->Pause();
    const double kilometres = manager.Distance();
    // Whole kilometres, rounded down: 12.9 shows as 12 and a negative distance as 0. The clamp
    // keeps the cast within int, and NaN or infinity, which it could not make meaningful, becomes
    // 0.
    const int distance =
        std::isfinite(kilometres)
            ? static_cast<int>(std::clamp<double>(kilometres, 0.0, std::numeric_limits<int>::max()))
            : 0;
    pointsText->SetText(std::to_string(distance) + kDistanceUnit);
    // CountRun runs first, as the argument, so the best distance ShowBest reads already includes
    // this run.
    ShowBest(CountRun(distance));
    ShowCoins();
}

void GameOverUI::LateUpdate() {
    // Still -1 until GameOver has shown a count, so nothing is written before then.
    if (coinsShown >= 0) ShowCoins();
}

// The coins credited in the run: those that reached the counter and those still flying at its end.
void GameOverUI::ShowCoins() {
    const GameManager* run = GameManager::instance();
    const CoinManager* coins = run ? run->CoinM() : nullptr;
    // Rewrites the text only when the count changes. Starting from -1, even a run with no coins
    // differs and shows "+0 COINS".
    if (!coinsText || !coins || coins->CoinsCollected() == coinsShown) return;
    coinsShown = coins->CoinsCollected();
    std::string text = kCoinsPrefix;
    text += std::to_string(coinsShown);
    text += kCoinsUnit;
    coinsText->SetText(text);
}

// PauseMenu::Crash calls this before it empties the tank, so the title is set before the panel
// opens. Without a replacement title the usual one stays.
void GameOverUI::ShowGivenUp() {
    if (titleText && !givenUpTitle.empty()) titleText->SetText(givenUpTitle);
}

bool GameOverUI::CountRun(int distance) {
    if (!PlayerData::instance()) return false;
    PlayerData& player = *PlayerData::instance();
    player.SetTotalDistance(SaturatingAdd(player.TotalDistance(), distance));
    // Strictly greater: with a best of 120, a run of 120 is no new best, one of 121 is. Compared
    // before the record is overwritten.
    const bool newBest = distance > player.HighestDistance();
    if (newBest) player.SetHighestDistance(distance);
    player.SetDeaths(SaturatingAdd(player.Deaths(), 1));
    return newBest;
}

void GameOverUI::ShowBest(bool newBest) {
    if (bestText && PlayerData::instance())
        bestText->SetText(kBestPrefix + std::to_string(PlayerData::instance()->HighestDistance()) +
                          kDistanceUnit);
    if (newBestMark) newBestMark->SetActive(newBest);
}

void GameOverUI::ResetValues() {
    if (rt::AudioSource* music = AudioManager::MusicSource()) music->Play();
    SelectionScreen::EmptyBoosters();
    // True means after a run: the slots are cleared without a refund, as the boosters were used or
    // dropped with the run.
    SelectionScreen::ResetBoostersTaken(true);
    GameManager::InRun = false;
    RocketBehaviour::ResetWarpState();
}

void GameOverUI::Restart() {
    ResetValues();
    Leave(SceneNames::kBoosterSelection);
}

void GameOverUI::MainMenu() {
    ResetValues();
    Leave(SceneNames::kHome);
}

void GameOverUI::ReturnToWorkshop() {
    ResetValues();
    // Set before the load, since Homescreen::Awake reads the flag once and clears it.
    Homescreen::SetOpenWorkshop(true);
    Leave(SceneNames::kHome);
}

void GameOverUI::Leave(const char* scene) {
    SceneChange::Start(*this, scene, loadingScreen, buttonsToDisable, loadingBar);
}
