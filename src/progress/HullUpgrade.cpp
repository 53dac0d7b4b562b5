/*
 * Records a hull level and sets the static leak figure, which falls from 90 at level 1 to 50 at
 * level 5.
 */
#include "progress/HullUpgrade.hpp"

#include "run/RocketBehaviour.hpp"

HullUpgrade::HullUpgrade(std::string upgradeID, int upgradeNum, std::string upgradeName, int price)
    : Upgrade(std::move(upgradeID), upgradeNum, true, UpgradeTypes::HULL, std::move(upgradeName), price) {}

void HullUpgrade::UpgradeFeature() const {
    RecordOwnership();
    RocketBehaviour::LeakingFuel = LevelEntry(hullUpgrades);
}
