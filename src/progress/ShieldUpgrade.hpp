#pragma once

#include <array>
#include <string>

#include "progress/Upgrade.hpp"

// A level of the permanent SHIELD upgrade. Makes the rocket's shield absorb more hits.
class ShieldUpgrade : public Upgrade {
  public:
    ShieldUpgrade(std::string upgradeID, int upgradeNum, std::string upgradeName, int price);

    // The value each level sets, levels 1 to 5.
    static constexpr std::array<int, 5> shieldUpgradeStrengths{2, 3, 4, 5, 6};

    // Records the level as owned, then sets the level's value, replacing whatever was there.
    void UpgradeFeature() const override;
};
