/*
 * Records a refuel level and sets the run manager's static refuel percentage from its table.
 */
#include "progress/RefuelAmountUpgrade.hpp"

#include "run/GameManager.hpp"

RefuelAmountUpgrade::RefuelAmountUpgrade(std::string upgradeID, int upgradeNum, std::string upgradeName,
                                         int price)
    : Upgrade(std::move(upgradeID), upgradeNum, true, UpgradeTypes::REFUELAMOUNT, std::move(upgradeName),
              price) {}

void RefuelAmountUpgrade::UpgradeFeature() const {
    RecordOwnership();
    // The entry is the whole percentage, not an increase: level 2 sets 30, whatever level 1 had
    // set.
    GameManager::RefuelPercent = static_cast<float>(LevelEntry(amountUpgrades));
}
