/*
 * Writes purchases into the player data for the upgrade classes: levels go into the permanent
 * table as id and ownership text, boosters into the temporary table as a count per kind. Both
 * paths get the player from Buyer, which throws when there is none, before either table is
 * touched.
 */
#include "progress/Upgrade.hpp"

#include <stdexcept>
#include <string>

#include "progress/PlayerData.hpp"
#include "runtime/core/Log.hpp"

Upgrade::Upgrade(std::string upgradeID, int upgradeNum, bool isPermanentUpgrade, UpgradeTypes upgradeType,
                 std::string upgradeName, int price)
    : upgradeID(std::move(upgradeID)),
      upgradeNum(upgradeNum),
      isPermanentUpgrade(isPermanentUpgrade),
      upgradeType(upgradeType),
      upgradeName(std::move(upgradeName)),
      price(price) {}

void Upgrade::UpgradeFeature() const {
    rt::Log::Info("Upgraded");
}

std::string Upgrade::OwnershipText(UpgradeTypes type, int upgradeNum) {
    return std::string(UpgradeTypeName(type)) + std::to_string(upgradeNum);
}

namespace {
PlayerData& Buyer(std::string_view item) {
    if (PlayerData* player = PlayerData::instance()) return *player;
    throw std::invalid_argument("\"" + std::string(item) + "\" cannot be bought without player data.");
}
}  // namespace

void Upgrade::RecordOwnership() const {
    Buyer(upgradeID).PermanentUpgradeIDsPlayerOwns().Add(upgradeID, OwnershipText(upgradeType, upgradeNum));
}

void Upgrade::AddBooster(UpgradeTypes kind, std::string_view prefix) {
    auto& owned = Buyer(UpgradeTypeName(kind)).TemporaryItemsOwned();
    // The first booster of a kind creates its entry at 1 and a later one replaces the count, so 2
    // becomes 3; no limit is applied here.
    if (owned.ContainsKey(kind)) {
        owned.ReplaceValue(kind, owned.Item(kind) + 1);
    } else {
        owned.Add(kind, 1);
    }
    rt::Log::Info(std::string(prefix) + std::to_string(owned.Item(kind)));
}
