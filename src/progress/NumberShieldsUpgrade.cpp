/*
 * Adds an extra shield to the boosters held through the base class, under a kind and label fixed
 * here.
 */
#include "progress/NumberShieldsUpgrade.hpp"

NumberShieldsUpgrade::NumberShieldsUpgrade(std::string upgradeID, int upgradeNum, std::string upgradeName,
                                           int price)
    : Upgrade(std::move(upgradeID), upgradeNum, false, UpgradeTypes::NUMSHIELDS, std::move(upgradeName),
              price) {}

void NumberShieldsUpgrade::UpgradeFeature() const {
    AddBooster(UpgradeTypes::NUMSHIELDS, "Number Shields: ");
}
