/*
 * Sets the session's leaking share for a hull level, so level 2 gives 80.0f; loading refuses saved
 * values below the table's smallest, 50.
 */
#include "progress/HullUpgrade.hpp"

#include "common/SessionValues.hpp"

HullUpgrade::HullUpgrade(std::string upgradeID, int upgradeNum, std::string upgradeName, int price)
    : Upgrade(std::move(upgradeID), upgradeNum, true, UpgradeTypes::HULL, std::move(upgradeName), price) {}

void HullUpgrade::UpgradeFeature() const {
    RecordOwnership();
    SessionValues::Current().leakingFuel = LevelEntry(hullUpgrades);
}
