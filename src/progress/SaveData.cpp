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
#include "progress/RepeatedKeys.hpp"
#include "progress/SaveLoadService.hpp"
#include "progress/ShieldUpgrade.hpp"
#include "progress/UpgradeCatalog.hpp"
#include "runtime/audio/AudioMixer.hpp"
#include "runtime/core/Log.hpp"

namespace {

// Drives the check for missing members in FromJsonText, while the reading there and the writing in
// ToJsonText name each member again: a new member needs a place in all three.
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
// The upper end is the number of table entries itself, not that number less one: were there 4
// entries, 0 to 4 would pass and 5 would be brought down to 4.
constexpr Range<int> kFuelUpgrades{0, static_cast<int>(FuelCapacityUpgrade::capacityUpgrades.size())};
constexpr Range<int> kShieldHitpoints{1, std::ranges::max(ShieldUpgrade::shieldUpgradeStrengths)};
// The upper end is computed from the upgrade table at compile time and follows it, while the
// literal 10 does not: were the starting size lowered to 8, a stored 8 would come back from a load
// as 10.
constexpr Range<int> kMagnetSize{10, std::ranges::max(MagnetUpgrade::magnetUpgrades)};
constexpr Range<int> kCount{0, kMostCount};
// The scale runs the other way here: the best upgrade gives the smallest value, so the table
// supplies the lower end.
constexpr Range<float> kLeakingFuel{std::ranges::min(HullUpgrade::hullUpgrades), 100.0f};
constexpr Range<float> kFuelLevel{
    100.0f, static_cast<float>(std::ranges::max(FuelCapacityUpgrade::capacityUpgrades))};
constexpr Range<float> kRefuelAmount{
    10.0f, static_cast<float>(std::ranges::max(RefuelAmountUpgrade::amountUpgrades))};
constexpr Range<float> kHeadstartLength{
    400.0f, static_cast<float>(std::ranges::max(HeadstartLengthUpgrade::lengthUpgrades))};

// A text from the file as it may be shown in the log: quoted, control characters escaped, cut short
// after 64 bytes.
std::string Shown(const nlohmann::json& value) {
    std::string shown = value.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
    if (shown.size() > 64) shown.replace(64, std::string::npos, "...");
    return shown;
}

// What a volume slider reaches, from its least value (the mixer's floor) to 1 (0 dB): a volume is
// kept within it also where no slider is there to bring it back.
constexpr Range<float> kSliderVolume{rt::AudioMixer::kFloorDecibels, 0.0f};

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

template <class T>
std::string RangeText(Range<T> range) {
    std::string text(1, '[');
    text += Text(range.lowest);
    text += ", ";
    text += Text(range.highest);
    text += ']';
    return text;
}

// The value stored under `key` when it lies in its range; a value outside is reported with the
// file and its place in it, and `current` (at launch, a new game's value) is kept, as for a key
// the file lacks.
template <class T>
T Bounded(const SerializableDictionary<std::string, T>& table, const char* tableName, const std::string& key,
          Range<T> range, T current, bool& complete) {
    const T value = Stored(table, tableName, key, current, complete);
    if (value >= range.lowest && value <= range.highest) return value;
    WarnAbout(std::string(tableName) + "/" + key,
              Text(value) + " is outside " + RangeText(range) + "; " + Text(current) + " is kept.");
    complete = false;
    return current;
}

// A volume the file holds, brought within what its slider reaches; one outside is reported and the
// nearest end used.
float Volume(const SerializableDictionary<std::string, float>& table, const std::string& key,
             Range<float> reach) {
    const float decibels = table.Item(key);
    if (decibels >= reach.lowest && decibels <= reach.highest) return decibels;
    const float used = decibels > reach.highest ? reach.highest : reach.lowest;
    WarnAbout("floatSaveData/" + key,
              Text(decibels) + " dB is outside " + RangeText(reach) + "; " + Text(used) + " is used.");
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
    const RepeatedKeys::Found repeated = RepeatedKeys::In(text, kMostEntryWarnings);
    for (const std::string& place : repeated.places)
        record.LeaveOut(place, "given twice in one object; the last is used.");
    // Those beyond the first few are counted with the entries left out.
    record.leftOut_ += repeated.count - repeated.places.size();
    if (repeated.count > 0) record.complete = false;
    for (const char* member : kMembers)
        if (!data.contains(member)) {
            WarnAbout(member, "missing; its values are kept as they are.");
            record.complete = false;
        }
    const auto any = [](std::size_t, const auto&) { return true; };
    record.ReadTable(data, "intSaveData", record.intSaveData, any);
    record.ReadTable(data, "floatSaveData", record.floatSaveData, any);
    record.ReadOwnedUpgrades(data);
    record.ReadFirstPlayed(data);
    record.CountWhatWasLeftOut();
    return record;
}

// A member that is not a table leaves its values as they are; an entry that cannot be read, or
// repeats an earlier key, is left out. Each is warned about with its place in the file.
template <class Table, class Accept>
void SaveData::ReadTable(const nlohmann::json& data, const char* member, Table& table, Accept&& accept) {
    if (!data.contains(member)) return;
    try {
        table.FromJsonLeavingOut(
            data[member],
            [&](std::size_t position, const std::string& why) {
                LeaveOut(std::string(member) + "/list/" + std::to_string(position),
                         why + " The entry is left out.");
            },
            accept);
    } catch (const std::exception& failure) {
        WarnAbout(member, std::string(failure.what()) + " Its values are kept as they are.");
        complete = false;
    }
}

// A file of many bad entries gives a few warnings and a count, not a line for each.
void SaveData::LeaveOut(const std::string& place, const std::string& what) {
    complete = false;
    if (++leftOut_ <= kMostEntryWarnings) WarnAbout(place, what);
}

void SaveData::CountWhatWasLeftOut() const {
    if (leftOut_ > kMostEntryWarnings)
        rt::Log::Warning(std::string(SaveLoadService::FILENAME) + ": " +
                         std::to_string(leftOut_ - kMostEntryWarnings) +
                         " more entries were left out or mended.");
}

void SaveData::ReadFirstPlayed(const nlohmann::json& data) {
    firstPlayedStored = false;
    if (!data.contains("firstPlayed")) return;
    const nlohmann::json& stored = data["firstPlayed"];
    if (!stored.is_boolean()) {
        WarnAbout("firstPlayed",
                  "expected true or false, not " + Shown(stored) + "; the value is kept as it is.");
        complete = false;
        return;
    }
    firstPlayedStored = true;
    firstPlayed = stored.get<bool>();
}

// An owned level is one of the game's permanent upgrades, owned once, and stands for its kind and
// level in the form the shop looks for ("SHIELD2"). Anything else in the table (a level the game
// does not sell, a booster, a garbled id) is left out, and a garbled value is written again from
// the level's definition, each with a warning.
void SaveData::ReadOwnedUpgrades(const nlohmann::json& data) {
    const UpgradeCatalog* catalog = nullptr;
    try {
        catalog = &UpgradeCatalog::Game();
    } catch (const std::exception&) {
        // Without the game's upgrade data nothing can be sold or checked: the table is read as it is.
    }
    const auto sold = [&](std::size_t position, OwnedUpgrades::SerializableKeyValuePair& entry) {
        if (!catalog) return true;
        const std::string place = "permanentUpgradeIDsPlayerOwns/list/" + std::to_string(position);
        const Upgrade* upgrade = catalog->Find(entry.Key);
        if (!upgrade || !upgrade->IsPermanentUpgrade()) {
            LeaveOut(place,
                     Shown(entry.Key) + " is not a permanent upgrade of the game; the entry is left out.");
            return false;
        }
        const std::string stands = Upgrade::OwnershipText(upgrade->UpgradeType(), upgrade->UpgradeNum());
        if (entry.Value != stands) {
            LeaveOut(place + "/Value",
                     Shown(entry.Value) + " for " + entry.Key + "; " + Shown(stands) + " is used.");
            entry.SetValue(stands);
        }
        return true;
    };
    ReadTable(data, "permanentUpgradeIDsPlayerOwns", *permanentUpgradeIDsPlayerOwns, sold);
}

std::string SaveData::ToJsonText() const {
    // ordered_json keeps members in the order they are added; plain nlohmann::json would sort them
    // by name and put firstPlayed first.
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
        if (floatSaveData.ContainsKey(key))
            rt::AudioMixer::SetFloat(parameter, Volume(floatSaveData, key, kSliderVolume));
}

// The mixer itself is set later, when the player data starts and passes the sliders on. A volume
// the file lacks leaves its slider where it is.
void SaveData::ApplyVolumesToSliders(bool& whole) const {
    const PlayerData& player = PlayerData::RequireInstance();
    for (const auto& [slider, key] : {std::pair{player.MasterSlider(), "masterVolume"},
                                      std::pair{player.EffectsSlider(), "effectsVolume"},
                                      std::pair{player.MusicSlider(), "musicVolume"}}) {
        if (!slider) continue;
        if (floatSaveData.ContainsKey(key)) {
            const Range<float> reach{rt::AudioMixer::LinearToDecibels(slider->minValue),
                                     rt::AudioMixer::LinearToDecibels(slider->maxValue)};
            slider->SetValue(rt::AudioMixer::DecibelsToLinear(Volume(floatSaveData, key, reach)));
        } else {
            WarnAbout(std::string("floatSaveData/") + key, "missing; its slider is left where it is.");
            whole = false;
        }
    }
}
