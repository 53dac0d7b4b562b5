/*
 * Records a fuel tank level, sets the starting fuel from its table and adds a fuel bar segment.
 */
#include "progress/FuelCapacityUpgrade.hpp"

#include "run/FuelBar.hpp"
#include "run/GameManager.hpp"

FuelCapacityUpgrade::FuelCapacityUpgrade(std::string upgradeID, int upgradeNum, std::string upgradeName,
                                         int price)
    : Upgrade(std::move(upgradeID), upgradeNum, true, UpgradeTypes::FUELTANK, std::move(upgradeName), price) {
}

void FuelCapacityUpgrade::UpgradeFeature() const {
    RecordOwnership();
    GameManager::StartFuel = static_cast<float>(LevelEntry(capacityUpgrades));
    // The fuel is replaced but this count adds up, so each call adds a segment, even for a
    // repeated level.
    ++FuelBar::CurrentNumFuelUpgrades;
}
