#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "common/SerializableDictionary.hpp"

// The record that goes into the save file: named whole numbers, named floats, the owned permanent
// levels and the first-play flag. Made from the live state for one save, or read from the file for one
// load and then applied; the owned-level table is shared with the player data, never copied.
//
// The file is the record as compact JSON, members in this order:
//   {"intSaveData":{"list":[…]},"floatSaveData":{"list":[…]},"permanentUpgradeIDsPlayerOwns":{"list":[…]},
//    "firstPlayed":true}
class SaveData {
  public:
    using OwnedUpgrades = SerializableDictionary<std::string, std::string>;

    // A snapshot of the current state; throws std::logic_error without a live player data.
    SaveData();

    // Reads a record from the file's text. Members are matched by name and others are ignored. A text
    // that is not JSON, or not an object, throws before anything is applied. A member the file lacks
    // or that is not of its kind, a table entry that cannot be read or repeats an earlier key, an
    // owned level the game does not sell and a key given twice in one object are reported with their
    // place in the file and left out: their values then stay as they are.
    static SaveData FromJsonText(std::string_view text);
    std::string ToJsonText() const;

    // Pushes the record into the live state, step by step. A value the file lacks is reported and
    // left as it is (at launch, a new game's), and the other values are applied all the same: a
    // hand-edited or damaged file loses nothing it holds. A value outside what the game can reach is
    // reported and left as it is too; a volume outside what its slider reaches is brought to the
    // nearest end. False when the file lacked a value or held one that was not used.
    [[nodiscard]] bool SetData() const;

    SerializableDictionary<std::string, int> intSaveData;
    SerializableDictionary<std::string, float> floatSaveData;
    std::shared_ptr<OwnedUpgrades> permanentUpgradeIDsPlayerOwns;
    bool firstPlayed = true;

  private:
    // The file held all four members; it held "firstPlayed".
    bool complete = true;
    bool firstPlayedStored = true;

    struct Unfilled {};
    explicit SaveData(Unfilled) {}

    template <class Table, class Accept>
    void ReadTable(const nlohmann::json& data, const char* member, Table& table, Accept&& accept);
    void ReadOwnedUpgrades(const nlohmann::json& data);
    void ReadFirstPlayed(const nlohmann::json& data);
    void LeaveOut(const std::string& place, const std::string& what);
    void CountWhatWasLeftOut() const;

    static constexpr std::size_t kMostEntryWarnings = 20;
    // Table entries left out or mended so far.
    std::size_t leftOut_ = 0;

    void ApplyVolumesToSliders(bool& whole) const;
    void ApplyVolumesToMixer() const;
};
