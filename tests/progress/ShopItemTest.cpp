/*
 * Loads small workshop scenes built as JSON text and checks which shop entries are shown, which
 * can be bought, and what a purchase does to coins, upgrades, labels and the other entries. Entry
 * and Workshop compose the scene. The fixture records ownership and coins on the player first,
 * then loads the scene and looks objects up by path. Expected amounts are mostly computed from the
 * catalogue's prices, so the tests hold when a price changes, within the limits some of them
 * assert.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pickups/MagnetField.hpp"
#include "pickups/Shield.hpp"
#include "progress/ProgressFixture.hpp"
#include "progress/ShopItem.hpp"
#include "progress/UpdateShopDisplay.hpp"
#include "progress/UpgradeCatalog.hpp"

namespace {

// One shop entry, as the workshop lays it out: name and price labels, a buy button, one decoration
// shown while the item can be bought and one while it cannot. `next` names the entry (or object)
// that takes its place once it is sold.
std::string Entry(const std::string& name, const std::string& item, const std::string& next = "",
                  bool active = true) {
    // Label, button and decoration paths are written from the scene root, so an entry works only
    // as a child of the "Shop" object that Workshop creates. Names are spliced into the JSON
    // unescaped and must hold no quotes or backslashes.
    const std::string at = "Shop/" + name;
    std::string entry = R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
                        R"(, "components": [{"type": "ShopItem", "item": ")" + item + R"(",
        "itemNameText": ")" +
                        at + R"(/Name", "priceText": ")" + at + R"(/Price", "buyButton": ")" + at +
                        R"(/Buy", "availableDisplay": [")" + at +
                        R"(/Available"], "unavailableDisplay": [")" + at + R"(/Unavailable"])";
    // Without a successor the key is left out altogether. With "Shield2" it becomes
    // "Shop/Shield2", so the successor too must sit directly under Shop.
    if (!next.empty()) entry += R"(, "activateOnBuy": "Shop/)" + next + R"(")";
    // These child names have to match the path endings used above, such as "/Price" and "/Buy".
    return entry + R"(}], "children": [
        {"name": "Name", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"name": "Price", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"name": "Buy", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
        {"name": "Available"}, {"name": "Unavailable"}]})";
}

// A workshop panel holding the entries and the shop's coin label.
std::string Workshop(const std::vector<std::string>& entries) {
    std::string children;
    // The comma goes before each entry but the first; an empty list gives an empty, still valid,
    // children array.
    for (const std::string& e : entries)
        children += (children.empty() ? "" : ",") + e;
    return R"({"objects": [{"name": "Coins", "components": [{"type": "RectTransform"}, {"type": "Text"},
        {"type": "UpdateShopDisplay", "moneyText": "Coins"}]},
        {"name": "Shop", "components": [{"type": "Canvas"}], "children": [)" +
           children + "]}]}";
}

class ShopItemTest : public ProgressFixture {
  protected:
    // Writes the ownership record directly, without a purchase, so no coins are spent. Call it
    // before OpenShop, as the tests look at the entries straight after loading.
    void Own(const std::string& id, const std::string& ownership) {
        Player().PermanentUpgradeIDsPlayerOwns().Add(id, ownership);
    }
    // Sets the coins before loading, because the tests expect entries and coin label to match them
    // with no further refresh.
    void OpenShop(int money, const std::vector<std::string>& entries) {
        Player().SetCurrentMoney(money);
        Game().LoadScene(Workshop(entries), "Workshop");
    }
    ShopItem& Item(const std::string& name) { return Game().Get<ShopItem>("Shop/" + name); }
    // Takes a path below Shop, so it serves an entry ("Shield3") as well as one of its decorations
    // ("Shield3/Unavailable").
    bool Shown(const std::string& path) { return Game().Get("Shop/" + path).ActiveSelf(); }
    bool Buyable(const std::string& name) { return Item(name).BuyButton()->Interactable(); }
    // Reads the text on display rather than the player's money, so a label that was not refreshed
    // shows up as a mismatch.
    std::string CoinLabel() { return Game().Get<rt::Text>("Coins").GetText(); }
};

// An item's price as the game's upgrade data sets it.
int Price(const std::string& id) {
    // The id must exist in the catalogue, since the result of Find is dereferenced at once.
    return UpgradeCatalog::Game().Find(id)->Price();
}

// One starting situation and the display expected from it. The name becomes part of the test's
// name, so it must be unique and alphanumeric. When entryShown is false, the last two flags are
// not checked.
struct EntryStateCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> owned;
    int coinsBeyondPrice;  // the coins held, over the item's own price
    const char* item;
    bool entryShown;
    bool buyable;
    bool availableShown;
};

// Adds the parameter to the existing fixture, so the same helpers serve both the table of cases
// and the single tests.
class EntryStateTest : public ShopItemTest, public testing::WithParamInterface<EntryStateCase> {};

TEST_P(EntryStateTest, ShowsWhetherTheItemIsHiddenOfferedTooDearOrSold) {
    const EntryStateCase& c = GetParam();
    Launch();
    for (const auto& [id, ownership] : c.owned)
        Own(id, ownership);
    // With coinsBeyondPrice 0 the player holds exactly the price, and with -1 one coin less, which
    // tests both sides of the limit.
    OpenShop(Price(c.item) + c.coinsBeyondPrice, {Entry("Entry", c.item)});

    ASSERT_EQ(Shown("Entry"), c.entryShown);
    // A hidden entry has no further display worth checking.
    if (!c.entryShown) return;
    EXPECT_EQ(Buyable("Entry"), c.buyable);
    EXPECT_EQ(Shown("Entry/Available"), c.availableShown);
    // Exactly one of the two decorations is expected to be on.
    EXPECT_EQ(Shown("Entry/Unavailable"), !c.availableShown);
    EXPECT_EQ(Game().Get<rt::Text>("Shop/Entry/Price").GetText(),
              std::to_string(Item("Entry").Item()->Price()));
    EXPECT_EQ(Game().Get<rt::Text>("Shop/Entry/Name").GetText(), Item("Entry").Item()->UpgradeName());
}

// Cases that expect a refusal for a reason other than money hold 5000 coins over the price, so
// that lack of coins cannot explain the result.
INSTANTIATE_TEST_SUITE_P(
    Cases, EntryStateTest,
    testing::Values(
        EntryStateCase{"FirstLevelAffordable", {}, 0, "shield_1", true, true, true},
        EntryStateCase{"FirstLevelOneCoinShort", {}, -1, "shield_1", true, false, false},
        EntryStateCase{"OwnedLevelIsSold", {{"shield_1", "SHIELD1"}}, 5000, "shield_1", true, false, false},
        EntryStateCase{"NextLevelWithoutThePrevious", {}, 5000, "shield_2", false, false, false},
        EntryStateCase{
            "NextLevelAfterThePrevious", {{"shield_1", "SHIELD1"}}, 0, "shield_2", true, true, true},
        EntryStateCase{"NextLevelAfterThePreviousTooDear",
                       {{"shield_1", "SHIELD1"}},
                       -1,
                       "shield_2",
                       true,
                       false,
                       false},
        // The previous level counts by its recorded kind and level, not by another kind's level 1.
        EntryStateCase{
            "PreviousLevelOfAnotherKind", {{"shield_1", "SHIELD1"}}, 5000, "magnet_2", false, false, false},
        EntryStateCase{"PreviousLevelRecordedInAnotherCase",
                       {{"magnet_1", "magnet1"}},
                       5000,
                       "magnet_2",
                       false,
                       false,
                       false},
        EntryStateCase{"BoosterAffordable", {}, 0, "booster_refuel", true, true, true},
        EntryStateCase{"BoosterTooDear", {}, -1, "booster_refuel", true, false, false}),
    [](const testing::TestParamInfo<EntryStateCase>& info) { return std::string(info.param.name); });

TEST_F(ShopItemTest, BuyingALevelRetiresItsEntryAndRevealsTheNextUntilTheLastIsSold) {
    Launch();
    // Pays for two levels exactly: the first purchase leaves the price of level 2, the second
    // leaves 0, which makes level 3 appear but too dear.
    const int coins = Price("shield_1") + Price("shield_2");
    OpenShop(coins, {Entry("Shield1", "shield_1", "Shield2"), Entry("Shield2", "shield_2", "Shield3", false),
                     Entry("Shield3", "shield_3", "", false)});
    EXPECT_TRUE(Shown("Shield1"));
    EXPECT_FALSE(Shown("Shield2"));
    EXPECT_EQ(CoinLabel(), std::to_string(coins));

    Item("Shield1").BuyItem();
    EXPECT_FALSE(Shown("Shield1"));
    ASSERT_TRUE(Shown("Shield2"));
    EXPECT_TRUE(Buyable("Shield2")) << "the coins left buy level 2 at exactly its price";
    EXPECT_EQ(Shield::baseHitpoints, 2);
    EXPECT_EQ(CoinLabel(), std::to_string(Price("shield_2")));

    Item("Shield2").BuyItem();
    EXPECT_EQ(Player().CurrentMoney(), 0);
    EXPECT_EQ(CoinLabel(), "0");
    EXPECT_FALSE(Shown("Shield2"));
    ASSERT_TRUE(Shown("Shield3"));
    EXPECT_FALSE(Buyable("Shield3"));
    EXPECT_TRUE(Shown("Shield3/Unavailable"));

    // The coins arrive without reloading the scene, and the purchase must still go through.
    Player().SetCurrentMoney(Price("shield_3"));
    Item("Shield3").BuyItem();
    EXPECT_TRUE(Shown("Shield3")) << "the last level has no successor and stays, sold";
    EXPECT_FALSE(Buyable("Shield3"));
    EXPECT_EQ(Shield::baseHitpoints, 4);
    const std::vector<std::string> bought = {"shield_1", "shield_2", "shield_3"};
    const std::vector<std::string>& session = ShopItem::PurchasesThisSession();
    // The session list is shared beyond this scene and may already hold earlier purchases, so only
    // its last three are compared; this check keeps end() - 3 within the list.
    ASSERT_GE(session.size(), bought.size());
    EXPECT_EQ(std::vector<std::string>(session.end() - 3, session.end()), bought);
    EXPECT_EQ(log.Count("Item bought: Shield III"), 1);
}

TEST_F(ShopItemTest, APurchaseRefreshesEveryOtherEntryAndTheCoinLabel) {
    Launch();
    // Enough for the shield, then short of the tank but not of the booster.
    const int left = Price("fueltank_1") - 1;
    // The scenario needs a booster that costs no more than the tank's price less one; otherwise
    // the booster check below would mean nothing.
    ASSERT_GE(left, Price("booster_refuel"));
    OpenShop(Price("shield_1") + left,
             {Entry("Shield", "shield_1"), Entry("Tank", "fueltank_1"), Entry("Booster", "booster_refuel")});
    ASSERT_TRUE(Buyable("Tank"));

    Item("Shield").BuyItem();
    EXPECT_EQ(Player().CurrentMoney(), left);
    EXPECT_EQ(CoinLabel(), std::to_string(left));
    EXPECT_FALSE(Buyable("Tank")) << "the tank's price is no longer there";
    EXPECT_TRUE(Shown("Tank/Unavailable"));
    EXPECT_TRUE(Buyable("Booster")) << "a booster entry is not refreshed by a permanent purchase";

    // Adding money must also refresh the entries: the tank becomes buyable again without a
    // purchase or a reload.
    Game().Get<UpdateShopDisplay>("Coins").AddMoney();
    EXPECT_EQ(Player().CurrentMoney(), left + 100000);
    EXPECT_TRUE(Buyable("Tank"));
    EXPECT_EQ(CoinLabel(), std::to_string(left + 100000));
}

TEST_F(ShopItemTest, TooFewCoinsBuyNothing) {
    Launch();
    const int coins = Price("magnet_1") - 1;
    OpenShop(coins, {Entry("Magnet", "magnet_1")});
    // Calls the purchase directly instead of through the button, so the refusal has to come from
    // BuyItem itself.
    Item("Magnet").BuyItem();
    EXPECT_EQ(Player().CurrentMoney(), coins);
    EXPECT_FALSE(Player().PermanentUpgradeIDsPlayerOwns().ContainsKey("magnet_1"));
    EXPECT_EQ(MagnetField::FieldSize, 10);
}

TEST_F(ShopItemTest, ABoosterWithoutSuccessorIsBoughtThreeTimesAtMostAndStaysInView) {
    Launch();
    OpenShop(200, {Entry("Refuel", "booster_refuel")});
    // Four attempts against a limit of three. The 200 coins have to cover four boosters, or the
    // last refusal could be put down to money instead of the limit.
    for (int bought = 1; bought <= 4; ++bought)
        Item("Refuel").BuyItem();
    EXPECT_EQ(Player().TemporaryItemsOwned().Item(UpgradeTypes::REFUEL), 3);
    EXPECT_EQ(Player().CurrentMoney(), 200 - 3 * Price("booster_refuel"))
        << "the refused fourth purchase costs nothing";
    EXPECT_TRUE(Shown("Refuel"));
}

// Shield2 and Shield3 start inactive, so Shield3 can only appear through the chain: Shield1 is
// owned, gives way to Shield2, which is owned too and gives way in turn. An owned entry with no
// successor stays in view instead, as the OwnedLevelIsSold case shows.
TEST_F(ShopItemTest, AnOwnedLevelShownAgainHidesItselfAtOnce) {
    Launch();
    Own("shield_1", "SHIELD1");
    Own("shield_2", "SHIELD2");
    OpenShop(5000, {Entry("Shield1", "shield_1", "Shield2"), Entry("Shield2", "shield_2", "Shield3", false),
                    Entry("Shield3", "shield_3", "", false)});
    EXPECT_FALSE(Shown("Shield1"));
    EXPECT_FALSE(Shown("Shield2"));
    EXPECT_TRUE(Shown("Shield3"));
    EXPECT_TRUE(Buyable("Shield3"));
}

}  // namespace
