#include "screens/GameOverUI.hpp"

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
    t.Field("pause", &GameOverUI::pause)
        .Field("pointsText", &GameOverUI::pointsText)
        .Field("hudElement", &GameOverUI::hudElement);
}

void GameOverUI::GameOver() {
    GameManager& manager = *GameManager::instance();
    manager.SetConsumeFuel(false);
    manager.GetSpawner()->SetSpawn(false);
    GameManager::InRun = false;
    gameObject().SetActive(true);
    pause->SetActive(false);
    hudElement->SetActive(false);
    rt::Time::SetTimeScale(0.0f);
    if (rt::GameObject* music = AudioManager::StaticMusicInstance())
        music->GetComponent<rt::AudioSource>()->Pause();
    const int distance = static_cast<int>(manager.Distance());
    pointsText->SetText(std::to_string(distance) + kDistanceUnit);
    CountRun(distance);
}

void GameOverUI::CountRun(int distance) {
    PlayerData& player = PlayerData::RequireInstance();
    player.SetTotalDistance(SaturatingAdd(player.TotalDistance(), distance));
    if (distance > player.HighestDistance()) player.SetHighestDistance(distance);
    player.SetDeaths(SaturatingAdd(player.Deaths(), 1));
}
