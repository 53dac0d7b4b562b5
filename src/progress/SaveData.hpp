#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "progress/SerializableDictionary.hpp"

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

    // Reads a record from the file's text. Members are matched by name and others are ignored.
    // A text that is not JSON, a value of the wrong kind, and a file that lacks any of the four members
    // all throw, before anything is applied: a file without, say, its "permanentUpgradeIDsPlayerOwns"
    // was not written by this game, and applying the rest of it would keep upgraded values while
    // wiping the levels that paid for them.
    static SaveData FromJsonText(std::string_view text);
    std::string ToJsonText() const;

    // Pushes the record into the live state, step by step. A key missing from a table throws
    // std::out_of_range at its step; the steps before it stay applied. A value outside what the game
    // can reach is brought within it, with a warning.
    void SetData() const;

    SerializableDictionary<std::string, int> intSaveData;
    SerializableDictionary<std::string, float> floatSaveData;
    std::shared_ptr<OwnedUpgrades> permanentUpgradeIDsPlayerOwns;
    bool firstPlayed = true;

  private:
    struct Unfilled {};
    explicit SaveData(Unfilled) {}

    void ApplyVolumes() const;
    void ApplyVolumesToSliders() const;
    void ApplyVolumesToMixer() const;
};
