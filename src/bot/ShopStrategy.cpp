/*
 * Chooses one item per call from a list of offers, with permanent upgrades and boosters handled by
 * separate methods. Neither method buys anything or remembers its answer, so the same arguments
 * give the same item until the money or counts passed in change. A null result means there is
 * nothing to buy.
 */
#include "bot/ShopStrategy.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<std::string_view, ShopStrategy::Kind>, 3> kNames = {{
    {"none", ShopStrategy::Kind::None},
    {"cheapest", ShopStrategy::Kind::Cheapest},
    {"balanced", ShopStrategy::Kind::Balanced},
}};

// The boosters a balanced player takes into a run, one of each, in this order of need.
constexpr std::array<UpgradeTypes, 2> kBalancedBoosters = {UpgradeTypes::REFUEL, UpgradeTypes::NUMSHIELDS};

// A kind absent from the map counts as zero, and looking it up adds no entry.
int CountOf(const std::map<UpgradeTypes, int>& counts, UpgradeTypes kind) {
    const auto found = counts.find(kind);
    return found == counts.end() ? 0 : found->second;
}

}  // namespace

std::optional<ShopStrategy::Kind> ShopStrategy::Named(std::string_view name) {
    for (const auto& [text, kind] : kNames)
        if (text == name) return kind;
    return std::nullopt;
}

std::string_view ShopStrategy::NameOf(Kind kind) {
    for (const auto& [text, k] : kNames)
        if (k == kind) return text;
    return "";
}

const Upgrade* ShopStrategy::NextWorkshopPurchase(const std::vector<const Upgrade*>& offered, int money,
                                                  const std::map<UpgradeTypes, int>& levelsOwned) const {
    if (kind_ == Kind::None) return nullptr;
    const Upgrade* best = nullptr;
    // Balanced compares levels owned first and price only on a tie. Between level 1 at price 50
    // and level 0 at price 200 it takes the second, where Cheapest takes the first.
    const auto better = [&](const Upgrade& a, const Upgrade& b) {
        if (kind_ == Kind::Balanced) {
            const int ownedA = CountOf(levelsOwned, a.UpgradeType());
            const int ownedB = CountOf(levelsOwned, b.UpgradeType());
            if (ownedA != ownedB) return ownedA < ownedB;
        }
        return a.Price() < b.Price();
    };
    // A price equal to the money is still affordable. On a full tie the item offered earlier
    // stays, since better is strict.
    for (const Upgrade* item : offered)
        if (item && item->IsPermanentUpgrade() && item->Price() <= money && (!best || better(*item, *best)))
            best = item;
    return best;
}

const Upgrade* ShopStrategy::NextBoosterPurchase(const std::vector<const Upgrade*>& offered, int money,
                                                 const std::map<UpgradeTypes, int>& held, int saving) const {
    if (kind_ != Kind::Balanced) return nullptr;
    // A booster that is not offered or costs too much does not block the next one in the order.
    for (const UpgradeTypes wanted : kBalancedBoosters) {
        if (CountOf(held, wanted) > 0) continue;
        // With money 100 and saving 30, an item may cost up to 70. A negative saving counts as 0,
        // so it cannot raise the limit above the money at hand.
        for (const Upgrade* item : offered)
            if (item && !item->IsPermanentUpgrade() && item->UpgradeType() == wanted &&
                item->Price() <= money - std::max(0, saving))
                return item;
    }
    return nullptr;
}
