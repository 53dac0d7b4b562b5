/*
 * Records a headstart length level and puts its table entry into the run manager's static setting.
 */
#include "progress/HeadstartLengthUpgrade.hpp"

#include "run/GameManager.hpp"

HeadstartLengthUpgrade::HeadstartLengthUpgrade(std::string upgradeID, int upgradeNum, std::string upgradeName,
                                               int price)
    : Upgrade(std::move(upgradeID), upgradeNum, true, UpgradeTypes::HEADSTARTLENGTH, std::move(upgradeName),
              price) {}

void HeadstartLengthUpgrade::UpgradeFeature() const {
    RecordOwnership();
    // Levels replace each other: 500 followed by 600 gives 600, not 1100.
    GameManager::HeadstartLength = static_cast<float>(LevelEntry(lengthUpgrades));
}
