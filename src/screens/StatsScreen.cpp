#include "screens/StatsScreen.hpp"

#include <string>

#include "progress/PlayerData.hpp"

RT_REGISTER_COMPONENT(StatsScreen);

namespace {
void Show(const rt::Ref<rt::Text>& label, int value) {
    if (label) label->SetText(std::to_string(value));
}
}  // namespace

void StatsScreen::Reflect(rt::TypeBuilder<StatsScreen>& t) {
    t.Field("totalDistanceText", &StatsScreen::totalDistanceText)
        .Field("highestDistanceText", &StatsScreen::highestDistanceText)
        .Field("deathsText", &StatsScreen::deathsText)
        .Field("totalGoldText", &StatsScreen::totalGoldText)
        .Field("objectsDestroyedText", &StatsScreen::objectsDestroyedText);
}

void StatsScreen::OnEnable() {
    const PlayerData& player = PlayerData::RequireInstance();
    Show(totalDistanceText, player.TotalDistance());
    Show(highestDistanceText, player.HighestDistance());
    Show(deathsText, player.Deaths());
    Show(totalGoldText, player.TotalGold());
    Show(objectsDestroyedText, player.DestroyedObjects());
}
