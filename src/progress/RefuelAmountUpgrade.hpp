#pragma once

#include <array>
#include <string>

#include "progress/Upgrade.hpp"

// A level of the permanent REFUELAMOUNT upgrade. Makes one refuel booster add a larger share of the tank.
class RefuelAmountUpgrade : public Upgrade {
  public:
    RefuelAmountUpgrade(std::string upgradeID, int upgradeNum, std::string upgradeName, int price);

    // The value each level sets, levels 1 to 5.
    static constexpr std::array<int, 5> amountUpgrades{20, 30, 40, 50, 60};

    // Records the level as owned, then sets the level's value, replacing whatever was there.
    void UpgradeFeature() const override;
};
