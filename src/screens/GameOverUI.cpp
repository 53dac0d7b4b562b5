#include "screens/GameOverUI.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "audio/AudioManager.hpp"
#include "hazards/Spawner.hpp"
#include "progress/PlayerData.hpp"
#include "progress/SaturatingAdd.hpp"
#include "run/GameManager.hpp"
#include "runtime/audio/AudioSource.hpp"
#include "runtime/core/Time.hpp"
#include "runtime/ui/Text.hpp"

RT_REGISTER_COMPONENT(GameOverUI);

namespace {
constexpr const char* kDistanceUnit = " KM";
}

void GameOverUI::Reflect(rt::TypeBuilder<GameOverUI>& t) {
    t.Field("pause", &GameOverUI::pause, rt::Required)
        .Field("pointsText", &GameOverUI::pointsText, rt::Required)
        .Field("hudElement", &GameOverUI::hudElement, rt::Required);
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
    if (rt::GameObject* music = AudioManager::StaticMusicInstance())
        if (auto* source = music->GetComponent<rt::AudioSource>()) source->Pause();
    const double kilometres = manager.Distance();
    const int distance =
        std::isfinite(kilometres)
            ? static_cast<int>(std::clamp<double>(kilometres, 0.0, std::numeric_limits<int>::max()))
            : 0;
    pointsText->SetText(std::to_string(distance) + kDistanceUnit);
    CountRun(distance);
}

void GameOverUI::CountRun(int distance) {
    if (!PlayerData::instance()) return;
    PlayerData& player = *PlayerData::instance();
    player.SetTotalDistance(SaturatingAdd(player.TotalDistance(), distance));
    if (distance > player.HighestDistance()) player.SetHighestDistance(distance);
    player.SetDeaths(SaturatingAdd(player.Deaths(), 1));
}
