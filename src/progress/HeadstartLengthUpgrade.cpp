/*
 * Writes a headstart level's length into the session values, from which the save record takes it;
 * the int entry becomes a float, so level 3 gives 700.0f.
 */
#include "progress/HeadstartLengthUpgrade.hpp"

#include "common/SessionValues.hpp"

HeadstartLengthUpgrade::HeadstartLengthUpgrade(std::string upgradeID, int upgradeNum, std::string upgradeName,
                                               int price)
    : Upgrade(std::move(upgradeID), upgradeNum, true, UpgradeTypes::HEADSTARTLENGTH, std::move(upgradeName),
              price) {}

void HeadstartLengthUpgrade::UpgradeFeature() const {
    RecordOwnership();
    SessionValues::Current().headstartLength = static_cast<float>(LevelEntry(lengthUpgrades));
}
