#pragma once

#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "common/UpgradeTypes.hpp"
#include "progress/Upgrade.hpp"

// How a simulated player spends coins between runs: which of the items on offer to buy next. It
// only chooses; the purchase itself goes through the shop entry, as a press of its buy button does.
//
// `none` buys nothing. `cheapest` buys the cheapest workshop level it can afford, again and again,
// and no boosters. `balanced` spreads the workshop: it buys a level of the kind it owns fewest
// levels of (the cheaper one on a tie), and takes one refuel and one extra shield into a run with
// the coins it would keep after them beyond the next workshop level it is saving for.
class ShopStrategy {
  public:
    enum class Kind { None, Cheapest, Balanced };
    static std::optional<Kind> Named(std::string_view name);
    static std::string_view NameOf(Kind kind);

    explicit ShopStrategy(Kind kind) : kind_(kind) {}

    // The next workshop level to buy from those on offer, or null to stop. `levelsOwned` counts
    // the levels held of each kind. Never an item dearer than `money`.
    const Upgrade* NextWorkshopPurchase(const std::vector<const Upgrade*>& offered, int money,
                                        const std::map<UpgradeTypes, int>& levelsOwned) const;
    // The next booster to buy from those on offer, or null to stop. `held` counts the boosters of
    // each kind already bought for the run; `saving` is the coins kept back for the workshop. Never
    // one dearer than `money`.
    const Upgrade* NextBoosterPurchase(const std::vector<const Upgrade*>& offered, int money,
                                       const std::map<UpgradeTypes, int>& held, int saving) const;

  private:
    Kind kind_;
};
