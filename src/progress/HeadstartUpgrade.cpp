/*
 * Adds a headstart to the boosters held through the base class, without the ownership record that
 * permanent levels make.
 */
#include "progress/HeadstartUpgrade.hpp"

HeadstartUpgrade::HeadstartUpgrade(std::string upgradeID, int upgradeNum, std::string upgradeName, int price)
    : Upgrade(std::move(upgradeID), upgradeNum, false, UpgradeTypes::HEADSTART, std::move(upgradeName),
              price) {}

void HeadstartUpgrade::UpgradeFeature() const {
    AddBooster(UpgradeTypes::HEADSTART, "Headstarts: ");
}
