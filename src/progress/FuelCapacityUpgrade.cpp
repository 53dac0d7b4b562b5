/*
 * Applies one level of the fuel tank upgrade by writing its capacity into the session values.
 */
#include "progress/FuelCapacityUpgrade.hpp"

#include "common/SessionValues.hpp"

FuelCapacityUpgrade::FuelCapacityUpgrade(std::string upgradeID, int upgradeNum, std::string upgradeName,
                                         int price)
    : Upgrade(std::move(upgradeID), upgradeNum, true, UpgradeTypes::FUELTANK, std::move(upgradeName), price) {
}

void FuelCapacityUpgrade::UpgradeFeature() const {
    RecordOwnership();
    SessionValues::Current().startFuel = static_cast<float>(LevelEntry(capacityUpgrades));
    // The capacity above is replaced, while this count grows by one per call.
    ++SessionValues::Current().fuelUpgrades;
}
