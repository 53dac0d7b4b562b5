#pragma once

#include <array>
#include <string>

#include "progress/Upgrade.hpp"

// A level of the permanent FUELTANK upgrade. Enlarges the rocket's tank; each level also adds a segment to
// the fuel bar.
class FuelCapacityUpgrade : public Upgrade {
  public:
    FuelCapacityUpgrade(std::string upgradeID, int upgradeNum, std::string upgradeName, int price);

    // The value each level sets, levels 1 to 5.
    static constexpr std::array<int, 5> capacityUpgrades{120, 140, 160, 180, 200};

    // Records the level as owned, then sets the level's value, replacing whatever was there.
    void UpgradeFeature() const override;
};
