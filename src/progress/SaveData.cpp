#include "progress/SaveData.hpp"

#include <algorithm>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>
#include "common/SessionValues.hpp"

#include "progress/FuelCapacityUpgrade.hpp"
#include "progress/HeadstartLengthUpgrade.hpp"
#include "progress/HullUpgrade.hpp"
#include "progress/MagnetUpgrade.hpp"
#include "progress/PlayerData.hpp"
#include "progress/RefuelAmountUpgrade.hpp"
#include "progress/SaveLoadService.hpp"
#include "progress/ShieldUpgrade.hpp"
#include "runtime/audio/AudioMixer.hpp"
#include "runtime/core/Log.hpp"

namespace {

constexpr const char* kMembers[] = {"intSaveData", "floatSaveData", "permanentUpgradeIDsPlayerOwns",
                                    "firstPlayed"};

// A parameter the mixer cannot report is saved as 0 dB.
float MixerVolume(std::string_view parameter) {
    float decibels = 0.0f;
    if (!rt::AudioMixer::GetFloat(parameter, decibels)) return 0.0f;
    return decibels;
}

// What a value of the file may be: from a new game's value to what the best upgrade gives. Values
// outside index past the fuel bar's segments, size the tank or the magnet to nothing or to
// everything, or count below zero.
template <class T>
struct Range {
    T lowest, highest;
};

constexpr int kMostCount = std::numeric_limits<int>::max();
constexpr Range<int> kFuelUpgrades{0, static_cast<int>(FuelCapacityUpgrade::capacityUpgrades.size())};
constexpr Range<int> kShieldHitpoints{1, std::ranges::max(ShieldUpgrade::shieldUpgradeStrengths)};
constexpr Range<int> kMagnetSize{10, std::ranges::max(MagnetUpgrade::magnetUpgrades)};
constexpr Range<int> kCount{0, kMostCount};
constexpr Range<float> kLeakingFuel{std::ranges::min(HullUpgrade::hullUpgrades), 100.0f};
constexpr Range<float> kFuelLevel{
    100.0f, static_cast<float>(std::ranges::max(FuelCapacityUpgrade::capacityUpgrades))};
constexpr Range<float> kRefuelAmount{
    10.0f, static_cast<float>(std::ranges::max(RefuelAmountUpgrade::amountUpgrades))};
constexpr Range<float> kHeadstartLength{
    400.0f, static_cast<float>(std::ranges::max(HeadstartLengthUpgrade::lengthUpgrades))};

template <class T>
std::string Text(T value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

void WarnAbout(const std::string& place, const std::string& what) {
    rt::Log::Warning(std::string(SaveLoadService::FILENAME) + ": /" + place + ": " + what);
}

// The value stored under `key`; a key the file lacks is reported with its place in the file, and
// `current` (at launch, a new game's value) is kept.
template <class T>
T Stored(const SerializableDictionary<std::string, T>& table, const char* tableName, const std::string& key,
         T current, bool& complete) {
    T value{};
    if (table.TryGetValue(key, value)) return value;
    WarnAbout(std::string(tableName) + "/" + key, "missing; " + Text(current) + " is kept.");
    complete = false;
    return current;
}

// The value stored under `key`, brought within its range; a value outside is reported with the
// file and its place in it, and the nearest bound is used.
template <class T>
T Bounded(const SerializableDictionary<std::string, T>& table, const char* tableName, const std::string& key,
          Range<T> range, T current, bool& complete) {
    const T value = Stored(table, tableName, key, current, complete);
    if (value >= range.lowest && value <= range.highest) return value;
    const T used = value > range.highest ? range.highest : range.lowest;
    WarnAbout(std::string(tableName) + "/" + key, Text(value) + " is outside [" + Text(range.lowest) + ", " +
                                                      Text(range.highest) + "]; " + Text(used) + " is used.");
    return used;
}

}  // namespace

SaveData::SaveData() : permanentUpgradeIDsPlayerOwns(std::make_shared<OwnedUpgrades>()) {
    PlayerData& player = PlayerData::RequireInstance();
    const SessionValues& values = SessionValues::Current();
    intSaveData.Add("currentMoney", player.CurrentMoney());
    intSaveData.Add("shield_baseHitpoints", values.shieldHitpoints);
    intSaveData.Add("magnetSize", values.magnetFieldSize);
    intSaveData.Add("numFuelUpgrades", values.fuelUpgrades);
    floatSaveData.Add("leakingFuel", values.leakingFuel);
    floatSaveData.Add("fuelLevel", values.startFuel);
    floatSaveData.Add("refuelAmount", values.refuelPercent);
    floatSaveData.Add("headstartLength", values.headstartLength);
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
    SaveData record{Unfilled{}};
    record.permanentUpgradeIDsPlayerOwns = std::make_shared<OwnedUpgrades>();
    for (const char* member : kMembers)
        if (!data.contains(member)) {
            WarnAbout(member, "missing; its values are kept as they are.");
            record.complete = false;
        }
    if (data.contains("intSaveData")) record.intSaveData.FromJson(data["intSaveData"]);
    if (data.contains("floatSaveData")) record.floatSaveData.FromJson(data["floatSaveData"]);
    if (data.contains("permanentUpgradeIDsPlayerOwns"))
        record.permanentUpgradeIDsPlayerOwns->FromJson(data["permanentUpgradeIDsPlayerOwns"]);
    record.firstPlayedStored = data.contains("firstPlayed");
    if (record.firstPlayedStored) record.firstPlayed = data["firstPlayed"].get<bool>();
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

bool SaveData::SetData() const {
    PlayerData& player = PlayerData::RequireInstance();
    bool whole = complete;
    const auto count = [&](const char* key, Range<int> range, int current) {
        return Bounded(intSaveData, "intSaveData", key, range, current, whole);
    };
    const auto fraction = [&](const char* key, Range<float> range, float current) {
        return Bounded(floatSaveData, "floatSaveData", key, range, current, whole);
    };
    player.SetPermanentUpgradeIDsPlayerOwns(permanentUpgradeIDsPlayerOwns);
    SessionValues& values = SessionValues::Current();
    values.magnetFieldSize = count("magnetSize", kMagnetSize, values.magnetFieldSize);
    values.shieldHitpoints = count("shield_baseHitpoints", kShieldHitpoints, values.shieldHitpoints);
    player.SetCurrentMoney(Stored(intSaveData, "intSaveData", "currentMoney", player.CurrentMoney(), whole));
    values.fuelUpgrades = count("numFuelUpgrades", kFuelUpgrades, values.fuelUpgrades);
    values.leakingFuel = fraction("leakingFuel", kLeakingFuel, values.leakingFuel);
    values.startFuel = fraction("fuelLevel", kFuelLevel, values.startFuel);
    values.refuelPercent = fraction("refuelAmount", kRefuelAmount, values.refuelPercent);
    values.headstartLength = fraction("headstartLength", kHeadstartLength, values.headstartLength);
    player.SetTotalDistance(count("totalDistance", kCount, player.TotalDistance()));
    player.SetHighestDistance(count("highestDistance", kCount, player.HighestDistance()));
    player.SetDeaths(count("deaths", kCount, player.Deaths()));
    player.SetDestroyedObjects(count("destroyedObjects", kCount, player.DestroyedObjects()));
    player.SetTotalGold(count("totalGold", kCount, player.TotalGold()));
    if (player.MasterSlider())
        ApplyVolumesToSliders(whole);
    else
        ApplyVolumesToMixer();
    if (firstPlayedStored) player.SetFirstPlayed(firstPlayed);
    return whole;
}

// Without sliders nothing would pass the stored volumes on, and the next save would write the
// mixer's starting 0 dB over them. A file without volumes leaves the mixer as it is.
void SaveData::ApplyVolumesToMixer() const {
    for (const auto& [parameter, key] :
         {std::pair{"Master", "masterVolume"}, std::pair{"Effects", "effectsVolume"},
          std::pair{"Music", "musicVolume"}})
        if (floatSaveData.ContainsKey(key)) rt::AudioMixer::SetFloat(parameter, floatSaveData.Item(key));
}

// The mixer itself is set later, when the player data starts and passes the sliders on. A volume
// the file lacks leaves its slider where it is.
void SaveData::ApplyVolumesToSliders(bool& whole) const {
    const PlayerData& player = PlayerData::RequireInstance();
    for (const auto& [slider, key] : {std::pair{player.MasterSlider(), "masterVolume"},
                                      std::pair{player.EffectsSlider(), "effectsVolume"},
                                      std::pair{player.MusicSlider(), "musicVolume"}}) {
        if (!slider) continue;
        float decibels = 0.0f;
        if (floatSaveData.TryGetValue(key, decibels)) {
            slider->SetValue(rt::AudioMixer::DecibelsToLinear(decibels));
        } else {
            WarnAbout(std::string("floatSaveData/") + key, "missing; its slider is left where it is.");
            whole = false;
        }
    }
}
