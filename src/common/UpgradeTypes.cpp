/*
 * Finds a kind's name by walking the rt::EnumNames table, and sorts kinds into permanent ones and
 * the rest.
 */
#include "common/UpgradeTypes.hpp"

#include <stdexcept>
#include <string>

std::string_view UpgradeTypeName(UpgradeTypes type) {
    for (const auto& [name, value] : rt::EnumNames<UpgradeTypes>::names)
        if (value == type) return name;
    throw std::invalid_argument("No kind of upgrade has the value " +
                                std::to_string(static_cast<std::int32_t>(type)) + ".");
}

bool IsPermanentUpgradeType(UpgradeTypes type) {
    switch (type) {
        case UpgradeTypes::SHIELD:
        case UpgradeTypes::FUELTANK:
        case UpgradeTypes::MAGNET:
        case UpgradeTypes::HULL:
        case UpgradeTypes::REFUELAMOUNT:
        case UpgradeTypes::HEADSTARTLENGTH:
            return true;
        case UpgradeTypes::NONE:
        case UpgradeTypes::REFUEL:
        case UpgradeTypes::NUMSHIELDS:
        case UpgradeTypes::HEADSTART:
            // NONE falls in with the boosters. A value outside the enumeration matches no case and
            // also ends at false, where UpgradeTypeName would throw.
            break;
    }
    return false;
}
