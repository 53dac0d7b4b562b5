#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/UpgradeTypes.hpp"

// The read-only definition of one item on sale: a level of a permanent upgrade or a booster for the
// next run. Definitions are data (assets/upgrades.json), loaded once and shared by reference; buying
// an item calls its UpgradeFeature, which records the purchase in the player data and, for a
// permanent level, sets the game value the upgrade improves. That happens once, at purchase: the save
// file keeps the resulting values, so a level already owned is never applied again.
class Upgrade {
  public:
    using UpgradeTypes = ::UpgradeTypes;

    Upgrade(std::string upgradeID, int upgradeNum, bool isPermanentUpgrade, UpgradeTypes upgradeType,
            std::string upgradeName, int price);
    virtual ~Upgrade() = default;
    Upgrade(const Upgrade&) = delete;
    Upgrade& operator=(const Upgrade&) = delete;

    // Unique key; for a permanent level, the key under which its ownership is recorded.
    const std::string& UpgradeID() const { return upgradeID; }
    // Level of a permanent upgrade, counted from 1.
    int UpgradeNum() const { return upgradeNum; }
    bool IsPermanentUpgrade() const { return isPermanentUpgrade; }
    UpgradeTypes UpgradeType() const { return upgradeType; }
    const std::string& UpgradeName() const { return upgradeName; }
    int Price() const { return price; }

    // Applies one purchase of this item. A plain definition changes nothing and only notes it.
    virtual void UpgradeFeature() const;

    // How an owned level is recorded: the kind's name followed by the level, e.g. "SHIELD2".
    static std::string OwnershipText(UpgradeTypes type, int upgradeNum);

  protected:
    // Records this level as owned. An owned level, or a purchase without player data to record it
    // in, is refused with std::invalid_argument before anything changes.
    void RecordOwnership() const;

    // The entry of a level table for this level; a level outside the table is an authoring fault and
    // throws std::out_of_range.
    template <class T, std::size_t N>
    const T& LevelEntry(const std::array<T, N>& levelTable) const {
        if (upgradeNum < 1 || static_cast<std::size_t>(upgradeNum) > N)
            throw std::out_of_range("\"" + upgradeID + "\" has level " + std::to_string(upgradeNum) +
                                    ", beyond its table of " + std::to_string(N) + " levels.");
        return levelTable[static_cast<std::size_t>(upgradeNum - 1)];
    }

    // One more booster of `kind` held for the coming run; the new count is logged after `prefix`.
    // Without player data to hold it, refused with std::invalid_argument.
    static void AddBooster(UpgradeTypes kind, std::string_view prefix);

  private:
    std::string upgradeID;
    int upgradeNum;
    bool isPermanentUpgrade;
    UpgradeTypes upgradeType;
    std::string upgradeName;
    int price;
};
