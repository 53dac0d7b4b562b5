/*
 * Tests what UpgradeFeature() does for each class of upgrade, using definitions made on the spot
 * instead of the game's price list. Permanent kinds must record ownership in the player data and
 * set a static game value, while boosters raise a counter and log it. The parameterised tests run
 * the same steps over tables of cases. The single tests cover repeated, lower and out-of-range
 * levels, missing player data and the plain base class.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "pickups/MagnetField.hpp"
#include "pickups/Shield.hpp"
#include "progress/FuelCapacityUpgrade.hpp"
#include "progress/HeadstartLengthUpgrade.hpp"
#include "progress/HeadstartUpgrade.hpp"
#include "progress/HullUpgrade.hpp"
#include "progress/MagnetUpgrade.hpp"
#include "progress/NumberShieldsUpgrade.hpp"
#include "progress/ProgressFixture.hpp"
#include "progress/RefuelAmountUpgrade.hpp"
#include "progress/RefuelUpgrade.hpp"
#include "progress/ShieldUpgrade.hpp"
#include "run/FuelBar.hpp"
#include "run/GameManager.hpp"
#include "run/RocketBehaviour.hpp"

namespace {

// A game with the player data in place and nothing bought.
class UpgradeTest : public ProgressFixture {
  protected:
    // The log is emptied after launching, so that the tests see only the lines their own purchases
    // write.
    UpgradeTest() {
        Launch();
        log.Clear();
    }
};

// A definition with the id "<KIND>_<level>", unique across kinds and levels.
template <class Kind>
std::unique_ptr<Upgrade> Level(int level) {
    // Builds a throwaway definition only to ask for its kind, so the caller names nothing but the
    // class: Level<MagnetUpgrade>(3) has the id "MAGNET_3". The level is not checked against the
    // table here, which lets a test make levels 0 and 6.
    const std::string kind(UpgradeTypeName(Kind("", level, "", 0).UpgradeType()));
    return std::make_unique<Kind>(kind + "_" + std::to_string(level), level, "Test", 10);
}

// The target is a function because the value must be read after the purchase, not when the case
// table is built.
struct PermanentCase {
    const char* name;
    std::function<std::unique_ptr<Upgrade>(int)> make;
    int level;
    std::function<float()> target;
    float expected;
    const char* ownership;
};

// Found by googletest through the argument's namespace. It prints the case name in reports instead
// of the raw bytes of the struct.
void PrintTo(const PermanentCase& c, std::ostream* out) {
    *out << c.name;
}

// Takes only the parameter interface, because UpgradeTest already brings the googletest base class
// and TestWithParam would add it a second time.
class PermanentUpgradeTest : public UpgradeTest, public testing::WithParamInterface<PermanentCase> {};

TEST_P(PermanentUpgradeTest, RecordsOwnershipAndSetsTheLevelsValueWithoutLogging) {
    const PermanentCase& c = GetParam();
    const auto upgrade = c.make(c.level);
    upgrade->UpgradeFeature();
    EXPECT_EQ(c.target(), c.expected);
    EXPECT_EQ(Player().PermanentUpgradeIDsPlayerOwns().Item(upgrade->UpgradeID()), c.ownership);
    // The launch left nothing bought, so a second entry could only come from this purchase.
    EXPECT_EQ(Player().PermanentUpgradeIDsPlayerOwns().Count(), 1u);
    // Unlike boosters and the plain base class, permanent kinds must leave the log empty.
    EXPECT_TRUE(log.Lines().empty());
}

// First and last levels are included because they would show an index that is off by one: hull
// level 1 gives 90 and level 5 gives 50. The hull value falls as the level rises, while the others
// grow.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PermanentUpgradeTest,
    testing::Values(PermanentCase{"Shield3", Level<ShieldUpgrade>, 3,
                                  [] { return float(Shield::baseHitpoints); }, 4, "SHIELD3"},
                    PermanentCase{"Shield1", Level<ShieldUpgrade>, 1,
                                  [] { return float(Shield::baseHitpoints); }, 2, "SHIELD1"},
                    PermanentCase{"Tank2", Level<FuelCapacityUpgrade>, 2,
                                  [] { return GameManager::StartFuel; }, 140, "FUELTANK2"},
                    PermanentCase{"Tank5", Level<FuelCapacityUpgrade>, 5,
                                  [] { return GameManager::StartFuel; }, 200, "FUELTANK5"},
                    PermanentCase{"Magnet5", Level<MagnetUpgrade>, 5,
                                  [] { return float(MagnetField::FieldSize); }, 100, "MAGNET5"},
                    PermanentCase{"Hull1", Level<HullUpgrade>, 1, [] { return RocketBehaviour::LeakingFuel; },
                                  90, "HULL1"},
                    PermanentCase{"Hull5", Level<HullUpgrade>, 5, [] { return RocketBehaviour::LeakingFuel; },
                                  50, "HULL5"},
                    PermanentCase{"RefuelAmount4", Level<RefuelAmountUpgrade>, 4,
                                  [] { return GameManager::RefuelPercent; }, 50, "REFUELAMOUNT4"},
                    PermanentCase{"HeadstartLength5", Level<HeadstartLengthUpgrade>, 5,
                                  [] { return GameManager::HeadstartLength; }, 900, "HEADSTARTLENGTH5"}),
    [](const testing::TestParamInfo<PermanentCase>& info) { return std::string(info.param.name); });

TEST_F(UpgradeTest, EachTankLevelAddsOneFuelBarSegmentAndOtherKindsAddNone) {
    // Starts at level 2 on purpose: the bar counts tank purchases, not the level reached, so this
    // adds one segment and not two. Buying level 1 afterwards adds the second.
    Level<FuelCapacityUpgrade>(2)->UpgradeFeature();
    EXPECT_EQ(FuelBar::CurrentNumFuelUpgrades, 1);
    Level<MagnetUpgrade>(1)->UpgradeFeature();
    Level<HullUpgrade>(2)->UpgradeFeature();
    EXPECT_EQ(FuelBar::CurrentNumFuelUpgrades, 1);
    Level<FuelCapacityUpgrade>(1)->UpgradeFeature();
    EXPECT_EQ(FuelBar::CurrentNumFuelUpgrades, 2);
}

TEST_F(UpgradeTest, TheLastPurchaseWinsEvenWhenItIsALowerLevel) {
    Level<ShieldUpgrade>(4)->UpgradeFeature();
    Level<ShieldUpgrade>(2)->UpgradeFeature();
    // Level 2 gives 3 hit points, so the value was overwritten by the later purchase and not kept
    // at the higher level's. Both purchases stay on record, in the order they were made.
    EXPECT_EQ(Shield::baseHitpoints, 3);
    const std::vector<std::string> owned = Player().PermanentUpgradeIDsPlayerOwns().Values();
    EXPECT_EQ(owned, (std::vector<std::string>{"SHIELD4", "SHIELD2"}));
}

TEST_F(UpgradeTest, BuyingAnOwnedLevelAgainIsRefusedBeforeAnythingChanges) {
    const auto hull = Level<HullUpgrade>(3);
    hull->UpgradeFeature();
    // A second purchase of the same level would write the value that is already there. Setting
    // another value by hand makes such a write visible.
    RocketBehaviour::LeakingFuel = 100.0f;
    // Written out instead of using EXPECT_THROW because the message is checked as well.
    try {
        hull->UpgradeFeature();
        FAIL() << "a second purchase went through";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "An element with the same key already exists in the dictionary.");
    }
    EXPECT_EQ(RocketBehaviour::LeakingFuel, 100.0f);
    EXPECT_EQ(Player().PermanentUpgradeIDsPlayerOwns().Count(), 1u);
}

TEST_F(UpgradeTest, WithoutPlayerDataAPurchaseIsRefusedBeforeAnythingChanges) {
    // Takes the player data away, which the next line confirms. Permanent upgrades and boosters
    // must then both refuse with the same exception type.
    Shutdown();
    ASSERT_EQ(PlayerData::instance(), nullptr);
    EXPECT_THROW(Level<HullUpgrade>(3)->UpgradeFeature(), std::invalid_argument);
    EXPECT_EQ(RocketBehaviour::LeakingFuel, 100.0f);
    EXPECT_THROW(Level<RefuelUpgrade>(1)->UpgradeFeature(), std::invalid_argument);
}

TEST_F(UpgradeTest, ALevelOutsideTheTableFailsAfterRecordingOwnershipAndChangesNoValue) {
    // The tables hold levels 1 to 5, so these are the nearest values outside. Ownership is
    // recorded before the table is read, so the entry remains although the call throws, and anyone
    // changing that order has to change this test. The two ids differ, so the second purchase is
    // not refused as a repeat.
    for (const int level : {0, 6}) {
        EXPECT_THROW(Level<MagnetUpgrade>(level)->UpgradeFeature(), std::out_of_range) << level;
        EXPECT_EQ(MagnetField::FieldSize, 10);
        EXPECT_EQ(Player().PermanentUpgradeIDsPlayerOwns().Item("MAGNET_" + std::to_string(level)),
                  "MAGNET" + std::to_string(level));
    }
}

// The prefix is the log text that stands before the new count.
struct BoosterCase {
    const char* name;
    std::function<std::unique_ptr<Upgrade>()> make;
    UpgradeTypes kind;
    const char* prefix;
};

void PrintTo(const BoosterCase& c, std::ostream* out) {
    *out << c.name;
}

class BoosterUpgradeTest : public UpgradeTest, public testing::WithParamInterface<BoosterCase> {};

TEST_P(BoosterUpgradeTest, CountsOneMoreAndLogsTheCount) {
    const BoosterCase& c = GetParam();
    const auto booster = c.make();
    booster->UpgradeFeature();
    // Looks only at the newest line, so anything logged earlier does not matter.
    EXPECT_EQ(log.Lines().back().text, std::string(c.prefix) + "1");
    booster->UpgradeFeature();
    EXPECT_EQ(log.Lines().back().text, std::string(c.prefix) + "2");
    EXPECT_EQ(log.Lines().back().level, rt::LogLevel::Information);
    EXPECT_EQ(Player().TemporaryItemsOwned().Item(c.kind), 2);
    // Raising a count takes the entry out of its place and puts it last, so the order of keys
    // shows which booster was bought most recently.
    EXPECT_EQ(Player().TemporaryItemsOwned().Keys().back(), c.kind) << "a raised count moves to the end";
    // The table has an entry for each of the three booster kinds, and raising one must not add
    // another.
    EXPECT_EQ(Player().TemporaryItemsOwned().Count(), 3u);
    EXPECT_EQ(Player().PermanentUpgradeIDsPlayerOwns().Count(), 0u);
}

TEST_P(BoosterUpgradeTest, AKindMissingFromTheTableIsAddedWithOne) {
    const BoosterCase& c = GetParam();
    // Removes the entry that a launched game has from the start, to reach the path where there is
    // no count to raise.
    Player().TemporaryItemsOwned().Remove(c.kind);
    c.make()->UpgradeFeature();
    EXPECT_EQ(Player().TemporaryItemsOwned().Item(c.kind), 1);
    EXPECT_EQ(log.Lines().back().text, std::string(c.prefix) + "1");
}

// The lambdas fix the level at 1, since Level takes a number and the make member of a booster case
// takes none.
INSTANTIATE_TEST_SUITE_P(Kinds, BoosterUpgradeTest,
                         testing::Values(BoosterCase{"Refuel", [] { return Level<RefuelUpgrade>(1); },
                                                     UpgradeTypes::REFUEL, "Refuels: "},
                                         BoosterCase{"Shields", [] { return Level<NumberShieldsUpgrade>(1); },
                                                     UpgradeTypes::NUMSHIELDS, "Number Shields: "},
                                         BoosterCase{"Headstart", [] { return Level<HeadstartUpgrade>(1); },
                                                     UpgradeTypes::HEADSTART, "Headstarts: "}),
                         [](const testing::TestParamInfo<BoosterCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(UpgradeTest, APlainDefinitionOnlyNotesThePurchase) {
    const ProgressState before = CaptureProgress();
    // Uses the base class itself. Although marked permanent and of kind SHIELD, it must neither
    // record ownership nor touch the shield, because that work belongs to the derived classes.
    Upgrade("plain", 1, true, UpgradeTypes::SHIELD, "Plain", 5).UpgradeFeature();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "Upgraded");
    EXPECT_EQ(CaptureProgress(), before);
    EXPECT_EQ(Shield::baseHitpoints, 1);
}

}  // namespace
