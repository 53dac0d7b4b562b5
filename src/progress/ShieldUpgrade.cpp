/*
 * Buying a shield level records it first, so a refused purchase throws before the shared
 * Shield::baseHitpoints changes; level 3 sets 4.
 */
#include "progress/ShieldUpgrade.hpp"

#include "pickups/Shield.hpp"

ShieldUpgrade::ShieldUpgrade(std::string upgradeID, int upgradeNum, std::string upgradeName, int price)
    : Upgrade(std::move(upgradeID), upgradeNum, true, UpgradeTypes::SHIELD, std::move(upgradeName), price) {}

void ShieldUpgrade::UpgradeFeature() const {
    RecordOwnership();
    Shield::baseHitpoints = LevelEntry(shieldUpgradeStrengths);
}
