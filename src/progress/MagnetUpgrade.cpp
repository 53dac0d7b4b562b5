/*
 * Sets the session's magnet field size for a level, so level 2 gives 40; the table's largest entry
 * also caps the size a save may load.
 */
#include "progress/MagnetUpgrade.hpp"

#include "common/SessionValues.hpp"

MagnetUpgrade::MagnetUpgrade(std::string upgradeID, int upgradeNum, std::string upgradeName, int price)
    : Upgrade(std::move(upgradeID), upgradeNum, true, UpgradeTypes::MAGNET, std::move(upgradeName), price) {}

void MagnetUpgrade::UpgradeFeature() const {
    RecordOwnership();
    SessionValues::Current().magnetFieldSize = LevelEntry(magnetUpgrades);
}
