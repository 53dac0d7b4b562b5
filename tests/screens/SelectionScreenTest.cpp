#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "progress/ProgressFixture.hpp"
#include "progress/ShopItem.hpp"
#include "progress/UpgradeCatalog.hpp"
#include "runtime/core/Application.hpp"
#include "runtime/ui/Button.hpp"
#include "runtime/ui/Text.hpp"
#include "screens/SelectionScreen.hpp"

namespace {

// A plain character pointer: adding a std::string to it works, but joining it with a literal needs
// a std::string around one of them first.
constexpr const char* kBoosters = "UI/Boosters/";
// The boosters' prices, as the game's upgrade data sets them.
const int kRefuelPrice = UpgradeCatalog::Game().Find("booster_refuel")->Price();
// Both prices are read during static initialisation, before any test body runs, so the catalog has
// to be usable that early and has to contain both ids.
const int kShieldPrice = UpgradeCatalog::Game().Find("booster_shield")->Price();

using Slots = BoosterSlots::Slots;
constexpr Slots kEmpty{UpgradeTypes::NONE, UpgradeTypes::NONE};

// The game's booster selection, reached with the coins and boosters a test gives the player.
class SelectionScreenTest : public ProgressFixture {
  protected:
    void Arrive(int money, int refuelsHeld = 0) {
        Launch();
        Player().SetCurrentMoney(money);
        Player().TemporaryItemsOwned().ReplaceValue(UpgradeTypes::REFUEL, refuelsHeld);
        Game().LoadSceneFile("BoosterSelection");
    }
    SelectionScreen& Screen() { return Game().Get<SelectionScreen>("Selection"); }
    ShopItem& Entry(const std::string& row) { return Game().Get<ShopItem>(kBoosters + row + "/Entry"); }
    // Presses the entry's buy button as a player does, also when it is not interactive (a press
    // from code), to show that the purchase itself still checks the coins.
    void Buy(const std::string& row, int times = 1) {
        for (int i = 0; i < times; ++i)
            Entry(row).BuyItem();
    }
    void Press(const std::string& button) { Game().Get<rt::Button>(kBoosters + button).onClick.Invoke(); }
    bool Shown(const std::string& path) { return Game().Get(kBoosters + path).ActiveSelf(); }
    bool BuyInteractive(const std::string& row) { return Entry(row).BuyButton()->Interactable(); }
    std::string Coins() { return Game().Get<rt::Text>(std::string(kBoosters) + "Coins/Amount").GetText(); }
    int Held(UpgradeTypes kind) { return Player().TemporaryItemsOwned().Item(kind); }
    Slots Taken() { return BoosterSlots::Taken(); }
    // The markers a slot shows, by count.
    std::vector<bool> Markers(const std::string& slot) {
        return {Shown("Slots/" + slot + "/Level1"), Shown("Slots/" + slot + "/Level2"),
                Shown("Slots/" + slot + "/Level3")};
    }
    // The icon a slot shows; "" when it shows none or more than one.
    std::string Icon(const std::string& slot) {
        std::string shown;
        for (const char* icon : {"Empty", "Refuel", "Shield", "Headstart"})
            if (Shown("Slots/" + slot + "/" + icon)) shown += icon;
        return shown;
    }
};

TEST_F(SelectionScreenTest, ArrivingShowsTheCoinsAndTwoEmptySlots) {
    Arrive(120);
    EXPECT_EQ(Coins(), "120");
    EXPECT_EQ(Taken(), kEmpty);
    EXPECT_EQ(Icon("First"), "Empty");
    EXPECT_EQ(Icon("Second"), "Empty");
    EXPECT_EQ(Markers("First"), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(BuyInteractive("Headstart"));
}

TEST_F(SelectionScreenTest, TwoRefuelsAndAShieldFillTheSlotsInOrderAndShowTheirCounts) {
    Arrive(1000);
    Buy("Refuel", 2);
    Buy("Shield");
    EXPECT_EQ(Taken(), (Slots{UpgradeTypes::REFUEL, UpgradeTypes::NUMSHIELDS}));
    EXPECT_EQ(BoosterSlots::Next(), 2);
    EXPECT_EQ(log.Count("REFUEL"), 1) << "a kind is logged once, when it takes its slot";
    EXPECT_EQ(log.Count("NUMSHIELDS"), 1);
    EXPECT_EQ(Markers("First"), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(Markers("Second"), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Icon("First"), "Refuel");
    EXPECT_EQ(Icon("Second"), "Shield");
    EXPECT_EQ(Coins(), std::to_string(1000 - 2 * kRefuelPrice - kShieldPrice));
}

struct BothSlotsCase {
    const char* name;
    // The coins left once one refuel and one shield are paid for; the test adds their prices to
    // get the coins to arrive with.
    int moneyAfterPurchases;
    const char* row;
    bool interactive;
};

void PrintTo(const BothSlotsCase& c, std::ostream* out) {
    *out << c.name;
}

class BothSlotsTakenTest : public SelectionScreenTest, public testing::WithParamInterface<BothSlotsCase> {};

// Once both slots are taken, only their kinds can be bought, and those only with the coins for
// them; the entries' decorations show it (the lock over an entry answers a press with the denied
// sound, the buy button with the purchase sound).
TEST_P(BothSlotsTakenTest, OnlyTheTakenKindsStayBuyableWithTheirPrice) {
    const BothSlotsCase& c = GetParam();
    Arrive(kRefuelPrice + kShieldPrice + c.moneyAfterPurchases);
    Buy("Refuel");
    Buy("Shield");
    ASSERT_EQ(Player().CurrentMoney(), c.moneyAfterPurchases);
    EXPECT_EQ(BuyInteractive(c.row), c.interactive);
    EXPECT_EQ(Shown(std::string(c.row) + "/Entry/Glow"), c.interactive) << "the glow follows the button";
    EXPECT_EQ(Shown(std::string(c.row) + "/Entry/Locked"), !c.interactive);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BothSlotsTakenTest,
    testing::Values(BothSlotsCase{"ThirdKindWithCoins", 1000, "Headstart", false},
                    BothSlotsCase{"TakenKindWithItsPrice", kRefuelPrice, "Refuel", true},
                    BothSlotsCase{"TakenKindShortOfItsPrice", kRefuelPrice - 1, "Refuel", false},
                    BothSlotsCase{"OtherTakenKindWithoutCoins", 0, "Shield", false},
                    BothSlotsCase{"TakenKindWithCoins", 1000, "Refuel", true},
                    BothSlotsCase{"ThirdKindWithoutCoins", 0, "Headstart", false}),
    [](const testing::TestParamInfo<BothSlotsCase>& info) { return std::string(info.param.name); });

TEST_F(SelectionScreenTest, ATakenKindWithoutTheCoinsIsStillRefused) {
    const int left = kRefuelPrice - 1;
    Arrive(kRefuelPrice + kShieldPrice + left);
    Buy("Refuel");
    Buy("Shield");
    ASSERT_FALSE(BuyInteractive("Refuel"));
    Press("Refuel/Entry/Buy");
    EXPECT_EQ(Held(UpgradeTypes::REFUEL), 1);
    EXPECT_EQ(Player().CurrentMoney(), left);
}

// One visit to refund. With 2 refuels on arrival and 1 bought, the count goes from 3 back to 2 and
// a single refuel is paid back; the two texts are the log lines expected for that change.
struct RefundCase {
    const char* name;
    int refuelsOnArrival;
    int refuelsBought;
    const char* before;
    const char* after;
};

void PrintTo(const RefundCase& c, std::ostream* out) {
    *out << c.name;
}

class RefundTest : public SelectionScreenTest, public testing::WithParamInterface<RefundCase> {};

// The reset pays back, at the booster's price, the difference between the count now and the count
// on arrival, and restores the count on arrival: what earlier visits bought stays bought.
TEST_P(RefundTest, TheResetGivesBackThisVisitsPurchasesOnly) {
    const RefundCase& c = GetParam();
    Arrive(100, c.refuelsOnArrival);
    Buy("Refuel", c.refuelsBought);
    Buy("Shield");
    ASSERT_EQ(Player().CurrentMoney(), 100 - c.refuelsBought * kRefuelPrice - kShieldPrice);
    log.Clear();

    Press("Reset");
    EXPECT_EQ(Player().CurrentMoney(), 100);
    EXPECT_EQ(Coins(), "100");
    EXPECT_EQ(Held(UpgradeTypes::REFUEL), c.refuelsOnArrival);
    EXPECT_EQ(Held(UpgradeTypes::NUMSHIELDS), 0);
    EXPECT_EQ(Taken(), kEmpty);
    EXPECT_EQ(BoosterSlots::Next(), 0);
    ASSERT_EQ(log.Lines().size(), 4u);
    EXPECT_EQ(log.Lines()[0].text, c.before);
    EXPECT_EQ(log.Lines()[1].text, c.after);
    EXPECT_EQ(log.Lines()[2].text, "Before: 1");
    EXPECT_EQ(log.Lines()[3].text, "After: 0");
    for (const char* row : {"Refuel", "Shield", "Headstart"}) {
        EXPECT_TRUE(Shown(std::string(row) + "/Entry")) << row;
        EXPECT_FALSE(Shown(std::string(row) + "/Full")) << row;
        EXPECT_TRUE(BuyInteractive(row)) << row;
    }
    EXPECT_EQ(Icon("First"), "Empty");
    EXPECT_EQ(Icon("Second"), "Empty");
    EXPECT_EQ(Markers("First"), (std::vector<bool>{false, false, false})) << "an empty slot shows no count";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefundTest,
    testing::Values(RefundCase{"TwoBoughtNow", 0, 2, "Before: 2", "After: 0"},
                    RefundCase{"OneMoreThanOnAnEarlierVisit", 2, 1, "Before: 3", "After: 2"}),
    [](const testing::TestParamInfo<RefundCase>& info) { return std::string(info.param.name); });

TEST_F(SelectionScreenTest, TheResetAfterARunRefundsNothingAndLeavesTheScreenAlone) {
    Arrive(100);
    Buy("Refuel", 3);
    ASSERT_TRUE(Shown("Refuel/Full")) << "the third refuel retires the entry";
    SelectionScreen::ResetBoostersTaken(true);
    EXPECT_EQ(Player().CurrentMoney(), 100 - 3 * kRefuelPrice);
    EXPECT_EQ(Held(UpgradeTypes::REFUEL), 3);
    EXPECT_EQ(Taken(), kEmpty);
    EXPECT_EQ(BoosterSlots::Next(), 0);
    EXPECT_TRUE(Shown("Refuel/Full"));
    EXPECT_FALSE(Shown("Refuel/Entry"));
    EXPECT_EQ(Icon("First"), "Refuel");
}

// The shield booster is sold as NUMSHIELDS; SHIELD is a different kind and has no price here. A
// kind that is not sold yields 0, which makes any refund for it 0 as well.
TEST_F(SelectionScreenTest, APriceIsFoundOnlyForTheBoostersSoldHere) {
    Arrive(0);
    EXPECT_EQ(Screen().SearchForBoosterPrice(UpgradeTypes::REFUEL), kRefuelPrice);
    EXPECT_EQ(Screen().SearchForBoosterPrice(UpgradeTypes::NUMSHIELDS), kShieldPrice);
    EXPECT_EQ(Screen().SearchForBoosterPrice(UpgradeTypes::SHIELD), 0);
    EXPECT_EQ(Screen().SearchForBoosterPrice(UpgradeTypes::NONE), 0);
}

TEST_F(SelectionScreenTest, AKindNotSoldHereIsRefundedNothing) {
    Arrive(100);
    Player().TemporaryItemsOwned().Add(UpgradeTypes::MAGNET, 2);
    // Puts the kind into a slot directly, without a purchase, so that the reset meets a kind it
    // has no price for.
    Screen().SetBoosterTaken(UpgradeTypes::MAGNET);
    ASSERT_EQ(Taken()[0], UpgradeTypes::MAGNET);
    Press("Reset");
    EXPECT_EQ(Player().CurrentMoney(), 100);
    // The count is left alone too: the two added after arriving are not taken back.
    EXPECT_EQ(Held(UpgradeTypes::MAGNET), 2);
    EXPECT_EQ(Taken(), kEmpty);
}

// Three refuels held from an earlier visit: the entry starts in view, and a press takes the booster
// into a slot and retires the entry without a fourth refuel or its price.
TEST_F(SelectionScreenTest, AKindAlreadyHeldThreeTimesIsTakenWithoutPaying) {
    Arrive(100, 3);
    ASSERT_TRUE(Shown("Refuel/Entry"));
    Buy("Refuel");
    EXPECT_EQ(Held(UpgradeTypes::REFUEL), 3);
    EXPECT_EQ(Player().CurrentMoney(), 100);
    EXPECT_EQ(Taken()[0], UpgradeTypes::REFUEL);
    EXPECT_EQ(Markers("First"), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(Shown("Refuel/Full"));
}

// Leaving the screen without starting the run, by its back button or by quitting the game, gives
// back what this visit bought: nothing bought is kept in no slot for a run that never comes.
struct LeaveCase {
    const char* name;
    int refuels;
    int shields;
    int headstarts;
    bool quit;
};

void PrintTo(const LeaveCase& c, std::ostream* out) {
    *out << c.name;
}

class LeaveWithoutStartingTest : public SelectionScreenTest, public testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveWithoutStartingTest, GivesBackThisVisitsPurchases) {
    const LeaveCase& c = GetParam();
    Arrive(100);
    Buy("Refuel", c.refuels);
    Buy("Shield", c.shields);
    Buy("Headstart", c.headstarts);
    if (c.quit) {
        rt::Application::Quit();
        EXPECT_EQ(log.Count("Quat"), 1);
        EXPECT_NE(ReadSave().find(R"({"Key":"currentMoney","Value":100})"), std::string::npos)
            << "the save keeps the coins given back";
    } else {
        Press("Back");
        EXPECT_TRUE(Game().Get("UI/Loading").ActiveSelf());
        EXPECT_FALSE(Game().Get<rt::Button>(std::string(kBoosters) + "Start").Interactable());
        Game().Frames(3);
        EXPECT_EQ(Game().engine().CurrentSceneName(), "Startscreen");
    }
    EXPECT_EQ(Player().CurrentMoney(), 100);
    EXPECT_EQ(Taken(), kEmpty);
    for (UpgradeTypes kind : {UpgradeTypes::REFUEL, UpgradeTypes::NUMSHIELDS, UpgradeTypes::HEADSTART})
        EXPECT_EQ(Held(kind), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, LeaveWithoutStartingTest,
                         testing::Values(LeaveCase{"BackAfterTwoRefuels", 2, 0, 0, false},
                                         LeaveCase{"BackAfterTwoKinds", 1, 2, 0, false},
                                         LeaveCase{"BackAfterAThirdKindRefused", 1, 1, 1, false},
                                         LeaveCase{"BackAfterNothing", 0, 0, 0, false},
                                         LeaveCase{"QuitAfterARefuel", 1, 0, 0, true},
                                         LeaveCase{"QuitAfterTwoKinds", 3, 1, 0, true}),
                         [](const testing::TestParamInfo<LeaveCase>& info) {
                             return std::string(info.param.name);
                         });

// After leaving, the next visit starts as the first did and what it buys goes into the run.
TEST_F(SelectionScreenTest, ASecondVisitStartsWithEmptySlotsAndItsPurchasesReachTheRun) {
    Arrive(100);
    Buy("Refuel", 2);
    Press("Back");
    Game().Frames(3);
    Game().LoadSceneFile("BoosterSelection");
    EXPECT_EQ(Taken(), kEmpty);
    EXPECT_EQ(Icon("First"), "Empty");
    EXPECT_EQ(Markers("First"), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(Coins(), "100");
    Buy("Shield");
    EXPECT_EQ(Icon("First"), "Shield");
    EXPECT_EQ(Taken(), (Slots{UpgradeTypes::NUMSHIELDS, UpgradeTypes::NONE}));
    EXPECT_EQ(Held(UpgradeTypes::NUMSHIELDS), 1);
}

TEST_F(SelectionScreenTest, StartLoadsTheRunWithTheSlotsTaken) {
    Arrive(100);
    // Replaces the run scene with a single empty object before the button is pressed, so the test
    // covers the departure without starting a real run.
    rt::SceneManager::Current().DefineScene("RocketScene", R"({"objects": [{"name": "InRun"}]})");
    Buy("Shield");
    Press("Start");
    Game().Frames(3);
    EXPECT_EQ(Game().engine().CurrentSceneName(), "RocketScene");
    EXPECT_EQ(Taken()[0], UpgradeTypes::NUMSHIELDS);
    EXPECT_EQ(Held(UpgradeTypes::NUMSHIELDS), 1);
}

// The run scene reaches the class-wide operations where no selection screen exists.
TEST_F(SelectionScreenTest, EmptyingWorksWithoutAScreen) {
    Launch();
    Player().TemporaryItemsOwned().ReplaceValue(UpgradeTypes::HEADSTART, 2);
    BoosterSlots::Set({UpgradeTypes::HEADSTART, UpgradeTypes::NONE});
    SelectionScreen::ResetBoostersTaken(false);
    SelectionScreen::EmptyBoosters();
    EXPECT_EQ(Taken(), kEmpty);
    for (UpgradeTypes kind : {UpgradeTypes::REFUEL, UpgradeTypes::NUMSHIELDS, UpgradeTypes::HEADSTART})
        EXPECT_EQ(Held(kind), 0);
}

}  // namespace
