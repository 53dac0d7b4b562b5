#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "runtime/core/FieldCodec.hpp"

// The kinds of items on sale. The names are stored as text in the save file (inside the ownership
// values, e.g. "SHIELD2"), so they must never change; scene data may write a kind by name or number.
enum class UpgradeTypes : std::int32_t {
    NONE = 0,  // an empty booster slot
    SHIELD = 1,
    FUELTANK = 2,
    MAGNET = 3,
    HULL = 4,
    REFUEL = 5,
    NUMSHIELDS = 6,
    HEADSTART = 7,
    REFUELAMOUNT = 8,
    HEADSTARTLENGTH = 9,
};

template <>
struct rt::EnumNames<UpgradeTypes> {
    static constexpr std::array<std::pair<std::string_view, UpgradeTypes>, 10> names = {{
        {"NONE", UpgradeTypes::NONE},
        {"SHIELD", UpgradeTypes::SHIELD},
        {"FUELTANK", UpgradeTypes::FUELTANK},
        {"MAGNET", UpgradeTypes::MAGNET},
        {"HULL", UpgradeTypes::HULL},
        {"REFUEL", UpgradeTypes::REFUEL},
        {"NUMSHIELDS", UpgradeTypes::NUMSHIELDS},
        {"HEADSTART", UpgradeTypes::HEADSTART},
        {"REFUELAMOUNT", UpgradeTypes::REFUELAMOUNT},
        {"HEADSTARTLENGTH", UpgradeTypes::HEADSTARTLENGTH},
    }};
};

// The text form of a kind, its enumerator's name. A value outside the enumeration throws
// std::invalid_argument.
std::string_view UpgradeTypeName(UpgradeTypes type);

// Permanent kinds are bought once per level and kept; the others are boosters for one run.
bool IsPermanentUpgradeType(UpgradeTypes type);
