#pragma once

#include <array>
#include <string>

#include "progress/Upgrade.hpp"

// A level of the permanent MAGNET upgrade. Widens the field of the magnet buff.
class MagnetUpgrade : public Upgrade {
  public:
    MagnetUpgrade(std::string upgradeID, int upgradeNum, std::string upgradeName, int price);

    // The value each level sets, levels 1 to 5.
    static constexpr std::array<int, 5> magnetUpgrades{20, 40, 60, 80, 100};

    // Records the level as owned, then sets the level's value, replacing whatever was there.
    void UpgradeFeature() const override;
};
