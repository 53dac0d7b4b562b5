/*
 * Tests the coin-spending bot on two levels. The parameterised tests open the game's workshop with
 * a set number of coins, let Shopper buy, and then reconcile three records of the visit: the
 * purchase list kept by ShopItem, the coins left and the levels owned. The second fixture needs no
 * scene. It hands ShopStrategy a small catalog made up for the purpose and checks one decision at
 * a time, comparing the returned pointer with the catalog's own item.
 */
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "bot/ShopStrategy.hpp"
#include "bot/Shopper.hpp"
#include "progress/ProgressFixture.hpp"
#include "progress/ShopItem.hpp"
#include "progress/UpgradeCatalog.hpp"
#include "screens/Homescreen.hpp"

namespace {

struct Visit {
    const char* strategy;
    int money;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of Visit. A failing case then prints as "cheapest with 80" instead of raw bytes.
void PrintTo(const Visit& v, std::ostream* out) {
    *out << v.strategy << " with " << v.money;
}

// A simulated player with some coins in front of the game's own workshop.
class ShopperTest : public ProgressFixture, public testing::WithParamInterface<Visit> {
  protected:
    // The flag is static and outlives the scene, so without this reset a later test in the same
    // process would start with the workshop still requested.
    void TearDown() override { Homescreen::SetOpenWorkshop(false); }

    void OpenWorkshop(int money) {
        // The scene is loaded twice on purpose. The first load provides the player whose coins are
        // set, and the second builds the scene again once the flag asks for an open workshop.
        LaunchScene("Startscreen");
        Player().SetCurrentMoney(money);
        Homescreen::SetOpenWorkshop(true);
        Game().LoadSceneFile("Startscreen");
    }
    // The result of Named is dereferenced unchecked, so a strategy name in the list of visits must
    // be one that Named knows.
    ShopStrategy Strategy() const { return ShopStrategy(*ShopStrategy::Named(GetParam().strategy)); }
};

// The workshop visit pays for what it buys and nothing else, never goes below 0 coins, and stops
// only once nothing left on offer is affordable (or, for `none`, at once).
TEST_P(ShopperTest, SpendsNoMoreThanItHasAndStopsOnlyWhenNothingIsAffordable) {
    OpenWorkshop(GetParam().money);
    // The purchase list covers the whole session, so its length before the visit marks where this
    // visit's entries begin.
    const size_t before = ShopItem::PurchasesThisSession().size();
    const int bought = Shopper(Strategy()).BuyWorkshopLevels();

    const std::vector<std::string>& purchases = ShopItem::PurchasesThisSession();
    // A mismatch ends the test here, because the sum of prices below would then describe something
    // other than what the bot reported.
    ASSERT_EQ(purchases.size() - before, static_cast<size_t>(bought));
    int spent = 0;
    for (size_t i = before; i < purchases.size(); ++i)
        spent += UpgradeCatalog::Game().Find(purchases[i])->Price();
    const int left = Player().CurrentMoney();
    EXPECT_GE(left, 0);
    EXPECT_EQ(left, GetParam().money - spent);
    // Comparing all owned levels with this visit's purchases presupposes a player who starts with
    // no levels.
    EXPECT_EQ(Shopper::LevelsOwnedInAll(), bought);
    // The check below would fail for this strategy, which leaves with its coins unspent while
    // levels are still affordable.
    if (std::string(GetParam().strategy) == "none") {
        EXPECT_EQ(bought, 0);
        return;
    }
    // Every level still on offer (the next one of each kind) costs more than what is left.
    const std::map<UpgradeTypes, int> owned = Shopper::LevelsOwned();
    for (const auto& item : UpgradeCatalog::Game().All()) {
        if (!item->IsPermanentUpgrade()) continue;
        const auto found = owned.find(item->UpgradeType());
        // A kind missing from the map counts as 0 levels, so its level 1 is the one checked; with
        // 2 levels owned it is level 3. Higher levels are skipped because they are not on offer
        // yet, and a kind bought to its end matches no item.
        if (item->UpgradeNum() == (found == owned.end() ? 0 : found->second) + 1) {
            EXPECT_GT(item->Price(), left) << item->UpgradeID() << " was affordable";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Visits, ShopperTest,
                         testing::Values(Visit{"none", 5000}, Visit{"cheapest", 0}, Visit{"cheapest", 79},
                                         Visit{"cheapest", 80}, Visit{"cheapest", 1234},
                                         Visit{"balanced", 79}, Visit{"balanced", 250},
                                         Visit{"balanced", 100000}),
                         [](const testing::TestParamInfo<Visit>& info) {
                             // Joins both fields into names such as cheapest79. GoogleTest
                             // requires unique names, so the same strategy and money must not be
                             // listed twice.
                             return std::string(info.param.strategy) + std::to_string(info.param.money);
                         });

// Offers made up for the strategy alone: the second fuel tank level made cheap.
class ShopStrategyTest : public testing::Test {
  protected:
    ShopStrategyTest()
        : catalog(UpgradeCatalog::FromJson(rt::Json::parse(R"({"upgrades": [
            {"id": "tank_2", "type": "FUELTANK", "level": 2, "name": "Tank II", "price": 50},
            {"id": "shield_1", "type": "SHIELD", "level": 1, "name": "Shield I", "price": 150},
            {"id": "refuel", "type": "REFUEL", "level": 1, "name": "Refuel", "price": 25},
            {"id": "extra_shield", "type": "NUMSHIELDS", "level": 1, "name": "Extra Shield", "price": 35},
            {"id": "headstart", "type": "HEADSTART", "level": 1, "name": "Headstart", "price": 50}]})"),
                                           "offers.json")) {}
    // Returns the same object that Offers lists, which is what lets the tests compare by pointer.
    const Upgrade* Item(const std::string& id) const { return catalog.Find(id); }
    // The pointers are borrowed from the catalog and stay valid as long as the fixture does.
    std::vector<const Upgrade*> Offers() const {
        std::vector<const Upgrade*> offers;
        for (const auto& item : catalog.All())
            offers.push_back(item.get());
        return offers;
    }
    // One tank level owned makes tank_2 the next level of its kind, while the shield kind is still
    // at 0.
    const std::map<UpgradeTypes, int> oneTank{{UpgradeTypes::FUELTANK, 1}};
    UpgradeCatalog catalog;
};

TEST_F(ShopStrategyTest, CheapestTakesTheLowestPriceAndBalancedTheKindItHasLeastOf) {
    const ShopStrategy cheapest(ShopStrategy::Kind::Cheapest), balanced(ShopStrategy::Kind::Balanced);
    // The refuel at 25 and the extra shield at 35 cost less than tank_2 at 50, so this also shows
    // that boosters are not considered for a workshop purchase.
    EXPECT_EQ(cheapest.NextWorkshopPurchase(Offers(), 1000, oneTank), Item("tank_2"));
    // The shield costs three times as much as the tank but wins, since 0 shield levels are fewer
    // than 1 tank level.
    EXPECT_EQ(balanced.NextWorkshopPurchase(Offers(), 1000, oneTank), Item("shield_1"));
    // What it cannot afford it does not pick.
    EXPECT_EQ(balanced.NextWorkshopPurchase(Offers(), 149, oneTank), Item("tank_2"));
    EXPECT_EQ(cheapest.NextWorkshopPurchase(Offers(), 49, oneTank), nullptr);
    EXPECT_EQ(ShopStrategy(ShopStrategy::Kind::None).NextWorkshopPurchase(Offers(), 1000, oneTank), nullptr);
}

TEST_F(ShopStrategyTest, OnlyBalancedBuysBoostersOneRefuelThenOneShieldWithWhatItDoesNotSave) {
    const ShopStrategy balanced(ShopStrategy::Kind::Balanced);
    EXPECT_EQ(balanced.NextBoosterPurchase(Offers(), 1000, {}, 0), Item("refuel"));
    EXPECT_EQ(balanced.NextBoosterPurchase(Offers(), 1000, {{UpgradeTypes::REFUEL, 1}}, 0),
              Item("extra_shield"));
    const std::map<UpgradeTypes, int> both{{UpgradeTypes::REFUEL, 1}, {UpgradeTypes::NUMSHIELDS, 1}};
    // With one of each booster owned nothing more is picked, although 1000 coins would pay for the
    // headstart at 50.
    EXPECT_EQ(balanced.NextBoosterPurchase(Offers(), 1000, both, 0), nullptr);
    // 30 coins do not reach the extra shield at 35, and a second refuel at 25 is not taken in its
    // place.
    EXPECT_EQ(balanced.NextBoosterPurchase(Offers(), 30, {{UpgradeTypes::REFUEL, 1}}, 0), nullptr);
    EXPECT_EQ(balanced.NextBoosterPurchase(Offers(), 24, {}, 0), nullptr);
    // The coins saved for the workshop are not spent on boosters.
    EXPECT_EQ(balanced.NextBoosterPurchase(Offers(), 124, {}, 100), nullptr);
    // The last argument is the amount held back: 125 - 100 leaves exactly the 25 a refuel costs,
    // whereas 124 above leaves 24.
    EXPECT_EQ(balanced.NextBoosterPurchase(Offers(), 125, {}, 100), Item("refuel"));
    for (const auto kind : {ShopStrategy::Kind::Cheapest, ShopStrategy::Kind::None})
        EXPECT_EQ(ShopStrategy(kind).NextBoosterPurchase(Offers(), 1000, {}, 0), nullptr);
}

}  // namespace
