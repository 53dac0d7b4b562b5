#include "progress/Upgrade.hpp"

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

void Upgrade::RecordOwnership() const {
    PlayerData::RequireInstance().PermanentUpgradeIDsPlayerOwns().Add(upgradeID,
                                                                      OwnershipText(upgradeType, upgradeNum));
}

void Upgrade::AddBooster(UpgradeTypes kind, std::string_view prefix) {
    auto& owned = PlayerData::RequireInstance().TemporaryItemsOwned();
    if (owned.ContainsKey(kind)) {
        owned.ReplaceValue(kind, owned.Item(kind) + 1);
    } else {
        owned.Add(kind, 1);
    }
    rt::Log::Info(std::string(prefix) + std::to_string(owned.Item(kind)));
}
