#include "progress/SaveData.hpp"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "pickups/MagnetField.hpp"
#include "pickups/Shield.hpp"
#include "progress/PlayerData.hpp"
#include "run/FuelBar.hpp"
#include "run/GameManager.hpp"
#include "run/RocketBehaviour.hpp"
#include "runtime/audio/AudioMixer.hpp"

namespace {

constexpr const char* kMembers[] = {"intSaveData", "floatSaveData", "permanentUpgradeIDsPlayerOwns",
                                    "firstPlayed"};

// A parameter the mixer cannot report is saved as 0 dB.
float MixerVolume(std::string_view parameter) {
    float decibels = 0.0f;
    if (!rt::AudioMixer::GetFloat(parameter, decibels)) return 0.0f;
    return decibels;
}

}  // namespace

SaveData::SaveData() : permanentUpgradeIDsPlayerOwns(std::make_shared<OwnedUpgrades>()) {
    PlayerData& player = PlayerData::RequireInstance();
    intSaveData.Add("currentMoney", player.CurrentMoney());
    intSaveData.Add("shield_baseHitpoints", Shield::baseHitpoints);
    intSaveData.Add("magnetSize", MagnetField::FieldSize);
    intSaveData.Add("numFuelUpgrades", FuelBar::CurrentNumFuelUpgrades);
    floatSaveData.Add("leakingFuel", RocketBehaviour::LeakingFuel);
    floatSaveData.Add("fuelLevel", GameManager::StartFuel);
    floatSaveData.Add("refuelAmount", GameManager::RefuelPercent);
    floatSaveData.Add("headstartLength", GameManager::HeadstartLength);
    intSaveData.Add("totalDistance", player.TotalDistance());
    intSaveData.Add("highestDistance", player.HighestDistance());
    intSaveData.Add("deaths", player.Deaths());
    intSaveData.Add("destroyedObjects", player.DestroyedObjects());
    intSaveData.Add("totalGold", player.TotalGold());
    floatSaveData.Add("masterVolume", MixerVolume("Master"));
    floatSaveData.Add("effectsVolume", MixerVolume("Effects"));
    floatSaveData.Add("musicVolume", MixerVolume("Music"));
    permanentUpgradeIDsPlayerOwns = player.permanentUpgradeIDsPlayerOwns;
    firstPlayed = player.FirstPlayed();
}

SaveData SaveData::FromJsonText(std::string_view text) {
    const nlohmann::json data = nlohmann::json::parse(text);
    if (!data.is_object())
        throw std::invalid_argument(std::string("A save file holds one JSON object, not ") +
                                    data.type_name() + ".");
    for (const char* member : kMembers)
        if (!data.contains(member))
            throw std::invalid_argument(std::string("The save file has no \"") + member + "\" member.");
    SaveData record{Unfilled{}};
    record.intSaveData.FromJson(data["intSaveData"]);
    record.floatSaveData.FromJson(data["floatSaveData"]);
    record.permanentUpgradeIDsPlayerOwns = std::make_shared<OwnedUpgrades>();
    record.permanentUpgradeIDsPlayerOwns->FromJson(data["permanentUpgradeIDsPlayerOwns"]);
    record.firstPlayed = data["firstPlayed"].get<bool>();
    return record;
}

std::string SaveData::ToJsonText() const {
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
    data["intSaveData"] = intSaveData.ToJson();
    data["floatSaveData"] = floatSaveData.ToJson();
    data["permanentUpgradeIDsPlayerOwns"] = permanentUpgradeIDsPlayerOwns->ToJson();
    data["firstPlayed"] = firstPlayed;
    return data.dump();
}

void SaveData::SetData() const {
    PlayerData& player = PlayerData::RequireInstance();
    player.SetPermanentUpgradeIDsPlayerOwns(permanentUpgradeIDsPlayerOwns);
    MagnetField::FieldSize = intSaveData.Item("magnetSize");
    Shield::baseHitpoints = intSaveData.Item("shield_baseHitpoints");
    player.SetCurrentMoney(intSaveData.Item("currentMoney"));
    FuelBar::CurrentNumFuelUpgrades = intSaveData.Item("numFuelUpgrades");
    RocketBehaviour::LeakingFuel = floatSaveData.Item("leakingFuel");
    GameManager::StartFuel = floatSaveData.Item("fuelLevel");
    GameManager::RefuelPercent = floatSaveData.Item("refuelAmount");
    GameManager::HeadstartLength = floatSaveData.Item("headstartLength");
    player.SetTotalDistance(intSaveData.Item("totalDistance"));
    player.SetHighestDistance(intSaveData.Item("highestDistance"));
    player.SetDeaths(intSaveData.Item("deaths"));
    player.SetDestroyedObjects(intSaveData.Item("destroyedObjects"));
    player.SetTotalGold(intSaveData.Item("totalGold"));
    ApplyVolumesToSliders();
    player.SetFirstPlayed(firstPlayed);
}

// The mixer itself is set later, when the player data starts and passes the sliders on.
void SaveData::ApplyVolumesToSliders() const {
    const PlayerData& player = PlayerData::RequireInstance();
    if (!player.MasterSlider()) return;
    player.MasterSlider()->SetValue(rt::AudioMixer::DecibelsToLinear(floatSaveData.Item("masterVolume")));
    if (player.EffectsSlider())
        player.EffectsSlider()->SetValue(
            rt::AudioMixer::DecibelsToLinear(floatSaveData.Item("effectsVolume")));
    if (player.MusicSlider())
        player.MusicSlider()->SetValue(rt::AudioMixer::DecibelsToLinear(floatSaveData.Item("musicVolume")));
}
