#pragma once

#include <map>
#include <utility>
#include <vector>

#include "bot/ShopStrategy.hpp"
#include "common/UpgradeTypes.hpp"

class ShopItem;

// Spends a simulated player's coins on the screen that is open, the way a player does: looks at
// the shop entries shown with a buy button that takes a press, lets the strategy pick one, and buys
// it through the entry's own BuyItem, until the strategy picks none.
class Shopper {
  public:
    using OfferList = std::vector<std::pair<const Upgrade*, ShopItem*>>;

    explicit Shopper(ShopStrategy strategy) : strategy_(strategy) {}

    // The workshop levels the strategy wants from the entries on screen; the number bought.
    int BuyWorkshopLevels() const;
    // The boosters the strategy wants for the coming run; the number bought.
    int BuyBoosters() const;

    // Levels owned of each permanent kind, from the player data.
    static std::map<UpgradeTypes, int> LevelsOwned();
    static int LevelsOwnedInAll();
    // The price of the cheapest workshop level on offer next; 0 once the workshop is all owned.
    static int NextLevelPrice();

  private:
    // Entries on screen whose item is (or is not) permanent and whose button takes a press.
    static OfferList Offers(bool permanent);

    ShopStrategy strategy_;
};
