#pragma once

#include <string>

#include "progress/Upgrade.hpp"

// The headstart booster: one more held for the coming run. The kind it counts is fixed by the class,
// whatever the definition says, and the level is not used.
class HeadstartUpgrade : public Upgrade {
  public:
    HeadstartUpgrade(std::string upgradeID, int upgradeNum, std::string upgradeName, int price);

    void UpgradeFeature() const override;
};
