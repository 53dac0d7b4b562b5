/*
 * Reads the player's figures from PlayerData each time the panel is enabled and writes them into
 * the labels as whole numbers; a figure that changes while the panel stays open shows at its next
 * enabling.
 */
#include "screens/StatsScreen.hpp"

#include <string>

#include "progress/PlayerData.hpp"

RT_REGISTER_COMPONENT(StatsScreen);

namespace {
// Distances are shown in the unit the run shows them in.
constexpr const char* kDistanceUnit = " KM";

// An unset label is skipped. The unit is appended as it is, so it brings its own leading space:
// 120 gives "120 KM".
void Show(const rt::Ref<rt::Text>& label, int value, const char* unit = "") {
    if (label) label->SetText(std::to_string(value) + unit);
}
}  // namespace

void StatsScreen::Reflect(rt::TypeBuilder<StatsScreen>& t) {
    t.Field("totalDistanceText", &StatsScreen::totalDistanceText)
        .Field("highestDistanceText", &StatsScreen::highestDistanceText)
        .Field("deathsText", &StatsScreen::deathsText)
        .Field("totalGoldText", &StatsScreen::totalGoldText)
        .Field("objectsDestroyedText", &StatsScreen::objectsDestroyedText);
}

// Without player data every figure is a new player's 0.
void StatsScreen::OnEnable() {
    const PlayerData* player = PlayerData::instance();
    // Taking the getter as a member pointer keeps the null check in one place.
    const auto figure = [player](int (PlayerData::*read)() const) { return player ? (player->*read)() : 0; };
    Show(totalDistanceText, figure(&PlayerData::TotalDistance), kDistanceUnit);
    Show(highestDistanceText, figure(&PlayerData::HighestDistance), kDistanceUnit);
    Show(deathsText, figure(&PlayerData::Deaths));
    Show(totalGoldText, figure(&PlayerData::TotalGold));
    Show(objectsDestroyedText, figure(&PlayerData::DestroyedObjects));
}
