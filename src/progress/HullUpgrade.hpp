#pragma once

#include <array>
#include <string>

#include "progress/Upgrade.hpp"

// A level of the permanent HULL upgrade. Hardens the hull: the table falls, because the target is the share
// of a hit's damage that is lost.
class HullUpgrade : public Upgrade {
  public:
    HullUpgrade(std::string upgradeID, int upgradeNum, std::string upgradeName, int price);

    // The value each level sets, levels 1 to 5.
    static constexpr std::array<float, 5> hullUpgrades{90.0f, 80.0f, 70.0f, 60.0f, 50.0f};

    // Records the level as owned, then sets the level's value, replacing whatever was there.
    void UpgradeFeature() const override;
};
