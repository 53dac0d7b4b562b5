/*
 * Builds an upgrade of kind REFUEL, whose feature hook adds a booster of that kind, labelled
 * "Refuels: ".
 */
#include "progress/RefuelUpgrade.hpp"

RefuelUpgrade::RefuelUpgrade(std::string upgradeID, int upgradeNum, std::string upgradeName, int price)
    : Upgrade(std::move(upgradeID), upgradeNum, false, UpgradeTypes::REFUEL, std::move(upgradeName), price) {}

void RefuelUpgrade::UpgradeFeature() const {
    AddBooster(UpgradeTypes::REFUEL, "Refuels: ");
}
