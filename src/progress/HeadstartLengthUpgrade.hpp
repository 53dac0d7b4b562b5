#pragma once

#include <array>
#include <string>

#include "progress/Upgrade.hpp"

// A level of the permanent HEADSTARTLENGTH upgrade. Makes one headstart warp cover a longer distance.
class HeadstartLengthUpgrade : public Upgrade {
  public:
    HeadstartLengthUpgrade(std::string upgradeID, int upgradeNum, std::string upgradeName, int price);

    // The value each level sets, levels 1 to 5.
    static constexpr std::array<int, 5> lengthUpgrades{500, 600, 700, 800, 900};

    // Records the level as owned, then sets the level's value, replacing whatever was there.
    void UpgradeFeature() const override;
};
