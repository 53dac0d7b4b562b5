#pragma once

#include <memory>
#include <string>
#include <string_view>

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
    // that is not JSON and a value of the wrong kind throw, before anything is applied. A member the
    // file lacks is reported and read as empty: its values then stay as they are.
    static SaveData FromJsonText(std::string_view text);
    std::string ToJsonText() const;

    // Pushes the record into the live state, step by step. A value the file lacks is reported and
    // left as it is (at launch, a new game's), and the other values are applied all the same: a
    // hand-edited or damaged file loses nothing it holds. A value outside what the game can reach is
    // brought within it, with a warning. False when the file lacked a value.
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

    void ApplyVolumesToSliders(bool& whole) const;
    void ApplyVolumesToMixer() const;
};
