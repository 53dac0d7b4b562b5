/*
 * Each visit is a loop: gather the offers on screen, read the money, let the strategy pick, find
 * the pick's entry and buy through it. Offers, money and owned levels are read afresh on each
 * pass, because the purchase before may have changed them. The two loops share this shape and the
 * purchase limit; the booster loop also keeps a tally of what it bought and passes the next
 * workshop price as the coins to hold back.
 */
#include "bot/Shopper.hpp"

#include <vector>

#include "progress/PlayerData.hpp"
#include "progress/ShopItem.hpp"
#include "progress/UpgradeCatalog.hpp"
#include "runtime/core/Engine.hpp"
#include "runtime/ui/Button.hpp"

namespace {

// A strategy that kept choosing would be a fault; a visit never buys more than every item there is.
constexpr int kMostPurchasesPerVisit = 100;

std::vector<const Upgrade*> Items(const Shopper::OfferList& offers) {
    std::vector<const Upgrade*> items;
    for (const auto& [item, entry] : offers)
        items.push_back(item);
    return items;
}

// Null when the item is not among the offers; the purchase loops take that as the end of the
// visit.
ShopItem* EntryOf(const Shopper::OfferList& offers, const Upgrade* item) {
    for (const auto& [offered, entry] : offers)
        if (offered == item) return entry;
    return nullptr;
}

}  // namespace

Shopper::OfferList Shopper::Offers(bool permanent) {
    std::map<const Upgrade*, ShopItem*> shown;
    rt::Engine::Current().ForEachObject([&](const rt::GameObject& object) {
        if (!object.ActiveInHierarchy()) return;
        ShopItem* entry = object.GetComponent<ShopItem>();
        if (!entry || !entry->Item() || entry->Item()->IsPermanentUpgrade() != permanent) return;
        // An entry with no buy button at all passes this test; only a button that refuses presses
        // fails it.
        if (entry->BuyButton() && !entry->BuyButton()->IsInteractive()) return;
        shown.emplace(entry->Item(), entry);
    });
    // In the catalog's order, so that a tie between items goes the same way every time.
    OfferList offers;
    for (const auto& item : UpgradeCatalog::Game().All())
        if (const auto found = shown.find(item.get()); found != shown.end()) offers.emplace_back(*found);
    return offers;
}

int Shopper::BuyWorkshopLevels() const {
    int bought = 0;
    for (; bought < kMostPurchasesPerVisit; ++bought) {
        const auto offers = Offers(true);
        const int money = PlayerData::RequireInstance().CurrentMoney();
        const Upgrade* pick = strategy_.NextWorkshopPurchase(Items(offers), money, LevelsOwned());
        ShopItem* entry = pick ? EntryOf(offers, pick) : nullptr;
        if (!entry) break;
        entry->BuyItem();
    }
    return bought;
}

int Shopper::BuyBoosters() const {
    // Starts empty on each call, so boosters bought in an earlier visit are not in the tally.
    std::map<UpgradeTypes, int> held;
    int bought = 0;
    for (; bought < kMostPurchasesPerVisit; ++bought) {
        const auto offers = Offers(false);
        const int money = PlayerData::RequireInstance().CurrentMoney();
        const Upgrade* pick = strategy_.NextBoosterPurchase(Items(offers), money, held, NextLevelPrice());
        ShopItem* entry = pick ? EntryOf(offers, pick) : nullptr;
        if (!entry) break;
        entry->BuyItem();
        ++held[pick->UpgradeType()];
    }
    return bought;
}

std::map<UpgradeTypes, int> Shopper::LevelsOwned() {
    std::map<UpgradeTypes, int> levels;
    const PlayerData::OwnedUpgrades& owned = PlayerData::RequireInstance().PermanentUpgradeIDsPlayerOwns();
    // A kind with no level owned gets no entry, so readers must take a missing kind as zero.
    for (const auto& item : UpgradeCatalog::Game().All())
        if (item->IsPermanentUpgrade() && owned.ContainsKey(item->UpgradeID())) ++levels[item->UpgradeType()];
    return levels;
}

int Shopper::NextLevelPrice() {
    const std::map<UpgradeTypes, int> owned = LevelsOwned();
    int cheapest = 0;
    for (const auto& item : UpgradeCatalog::Game().All()) {
        if (!item->IsPermanentUpgrade()) continue;
        const auto found = owned.find(item->UpgradeType());
        // The count doubles as the highest level number owned: with two levels held the next is
        // number 3, with none it is number 1.
        const bool next = item->UpgradeNum() == (found == owned.end() ? 0 : found->second) + 1;
        if (next && (cheapest == 0 || item->Price() < cheapest)) cheapest = item->Price();
    }
    return cheapest;
}

int Shopper::LevelsOwnedInAll() {
    int all = 0;
    for (const auto& [kind, levels] : LevelsOwned())
        all += levels;
    return all;
}
