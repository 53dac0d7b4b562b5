#pragma once

#include <string>

#include "progress/Upgrade.hpp"

// The extra shield booster: one more held for the coming run. The kind it counts is fixed by the class,
// whatever the definition says, and the level is not used.
class NumberShieldsUpgrade : public Upgrade {
  public:
    NumberShieldsUpgrade(std::string upgradeID, int upgradeNum, std::string upgradeName, int price);

    void UpgradeFeature() const override;
};
