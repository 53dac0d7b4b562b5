/*
 * Applies a bought shield level by recording its ownership and setting the session's shield
 * hitpoints.
 */
#include "progress/ShieldUpgrade.hpp"

#include "common/SessionValues.hpp"

ShieldUpgrade::ShieldUpgrade(std::string upgradeID, int upgradeNum, std::string upgradeName, int price)
    : Upgrade(std::move(upgradeID), upgradeNum, true, UpgradeTypes::SHIELD, std::move(upgradeName), price) {}

void ShieldUpgrade::UpgradeFeature() const {
    // Goes first: it throws for an owned level, so the hitpoints then stay unchanged.
    RecordOwnership();
    // Level 3 reads index 2 of the table and sets 4.
    SessionValues::Current().shieldHitpoints = LevelEntry(shieldUpgradeStrengths);
}
