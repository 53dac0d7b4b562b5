/*
 * Sets the session's refuel percentage for a level, turned from int to float, so level 4 gives
 * 50.0f; loading accepts saved values from 10 to 60.
 */
#include "progress/RefuelAmountUpgrade.hpp"

#include "common/SessionValues.hpp"

RefuelAmountUpgrade::RefuelAmountUpgrade(std::string upgradeID, int upgradeNum, std::string upgradeName,
                                         int price)
    : Upgrade(std::move(upgradeID), upgradeNum, true, UpgradeTypes::REFUELAMOUNT, std::move(upgradeName),
              price) {}

void RefuelAmountUpgrade::UpgradeFeature() const {
    RecordOwnership();
    SessionValues::Current().refuelPercent = static_cast<float>(LevelEntry(amountUpgrades));
}
