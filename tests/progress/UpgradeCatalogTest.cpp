/*
 * Checks the upgrade catalogue from three sides: the items the game really sells, the errors given
 * for bad price list data, and the way scene data refers to items. The first tests walk
 * UpgradeCatalog::Game() and buy every definition through UpgradeFeature(), then compare the game
 * value it should change with the entry in that kind's level table. The error cases feed small
 * JSON lists to UpgradeCatalog::FromJson and compare the collected messages word for word. The
 * last tests load a scene with an UpgradeHolder, whose members are given as ids and arrive as
 * pointers to the catalogue's definitions.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "pickups/MagnetField.hpp"
#include "pickups/Shield.hpp"
#include "progress/FuelCapacityUpgrade.hpp"
#include "progress/HeadstartLengthUpgrade.hpp"
#include "progress/HullUpgrade.hpp"
#include "progress/MagnetUpgrade.hpp"
#include "progress/ProgressFixture.hpp"
#include "progress/RefuelAmountUpgrade.hpp"
#include "progress/ShieldUpgrade.hpp"
#include "progress/UpgradeCatalog.hpp"
#include "run/GameManager.hpp"
#include "run/RocketBehaviour.hpp"
#include "runtime/core/LoadError.hpp"
#include "runtime/data/SceneLoader.hpp"

// Holds references to items on sale, as the shop and the booster selection do.
class UpgradeHolder : public rt::Behaviour {
  public:
    static void Reflect(rt::TypeBuilder<UpgradeHolder>& t) {
        t.Field("item", &UpgradeHolder::item).Field("boosters", &UpgradeHolder::boosters);
    }
    // Stays null until scene data names an item. The pointer refers to the catalogue's own
    // definition, so the holder must not delete it.
    const Upgrade* item = nullptr;
    std::vector<const Upgrade*> boosters;
};
RT_REGISTER_COMPONENT(UpgradeHolder);

namespace {

// Where each permanent kind's level lands, and the value its level table gives.
struct KindTarget {
    // Reads the game value at the moment of the call, so it has to be called after the purchase.
    std::function<float()> read;
    // Takes a level counted from 1, while the tables count from 0: level 3 reads entry 2. The
    // index is not checked here, so pass only levels that the table holds.
    std::function<float(int level)> levelValue;
};

// The map is built on the first call and shared by all later ones. The casts to float bring the
// differently typed values and tables to one type, so that one comparison serves each kind. A new
// permanent kind needs an entry here, or the at() lookup in the purchase test throws.
const std::map<UpgradeTypes, KindTarget>& PermanentTargets() {
    static const std::map<UpgradeTypes, KindTarget> targets = {
        {UpgradeTypes::SHIELD,
         {[] { return float(Shield::baseHitpoints); },
          [](int l) { return float(ShieldUpgrade::shieldUpgradeStrengths[l - 1]); }}},
        {UpgradeTypes::FUELTANK,
         {[] { return GameManager::StartFuel; },
          [](int l) { return float(FuelCapacityUpgrade::capacityUpgrades[l - 1]); }}},
        {UpgradeTypes::MAGNET,
         {[] { return float(MagnetField::FieldSize); },
          [](int l) { return float(MagnetUpgrade::magnetUpgrades[l - 1]); }}},
        {UpgradeTypes::HULL,
         {[] { return RocketBehaviour::LeakingFuel; },
          [](int l) { return HullUpgrade::hullUpgrades[l - 1]; }}},
        {UpgradeTypes::REFUELAMOUNT,
         {[] { return GameManager::RefuelPercent; },
          [](int l) { return float(RefuelAmountUpgrade::amountUpgrades[l - 1]); }}},
        {UpgradeTypes::HEADSTARTLENGTH,
         {[] { return GameManager::HeadstartLength; },
          [](int l) { return float(HeadstartLengthUpgrade::lengthUpgrades[l - 1]); }}},
    };
    return targets;
}

using UpgradeCatalogTest = ProgressFixture;

TEST_F(UpgradeCatalogTest, TheGameSellsFiveLevelsOfEachPermanentKindAtRisingPricesAndEachBoosterOnce) {
    // An assertion rather than an expectation, because the checks below make sense only for a
    // catalogue without problems.
    ASSERT_EQ(UpgradeCatalog::CheckGame(), std::vector<std::string>{});
    // Each list keeps the order of All(), so the level check below also demands that the levels of
    // a kind are listed in rising order.
    std::map<UpgradeTypes, std::vector<const Upgrade*>> byKind;
    for (const auto& upgrade : UpgradeCatalog::Game().All())
        byKind[upgrade->UpgradeType()].push_back(upgrade.get());
    for (const auto& [kind, target] : PermanentTargets()) {
        // A kind with nothing on sale gets an empty list from operator[], which the size check
        // then reports by name.
        const auto& levels = byKind[kind];
        ASSERT_EQ(levels.size(), 5u) << UpgradeTypeName(kind);
        for (size_t i = 0; i < levels.size(); ++i) {
            EXPECT_EQ(levels[i]->UpgradeNum(), int(i) + 1) << levels[i]->UpgradeID();
            EXPECT_TRUE(levels[i]->IsPermanentUpgrade()) << levels[i]->UpgradeID();
            EXPECT_FALSE(levels[i]->UpgradeName().empty()) << levels[i]->UpgradeID();
            // Level 1 has no lower level to compare with. The comparison is strict, so two equal
            // prices in a row fail as well.
            if (i > 0) {
                EXPECT_GT(levels[i]->Price(), levels[i - 1]->Price()) << levels[i]->UpgradeID();
            }
        }
    }
    for (const UpgradeTypes booster :
         {UpgradeTypes::REFUEL, UpgradeTypes::NUMSHIELDS, UpgradeTypes::HEADSTART}) {
        ASSERT_EQ(byKind[booster].size(), 1u) << UpgradeTypeName(booster);
        EXPECT_FALSE(byKind[booster][0]->IsPermanentUpgrade());
    }
    // Six permanent kinds with five levels each make 30, and the three boosters bring it to 33. An
    // item of some further kind passes the loops above and is caught only by this total.
    EXPECT_EQ(UpgradeCatalog::Game().All().size(), 33u);
}

TEST_F(UpgradeCatalogTest, EveryPermanentDefinitionAppliesItsOwnKindsLevel) {
    for (const auto& upgrade : UpgradeCatalog::Game().All()) {
        if (!upgrade->IsPermanentUpgrade()) continue;
        // Launching again for each definition lets every purchase be judged by itself and not on
        // top of the previous ones.
        Launch();
        upgrade->UpgradeFeature();
        const KindTarget& target = PermanentTargets().at(upgrade->UpgradeType());
        // Exact comparison works because both sides are the same table entry converted to float.
        EXPECT_EQ(target.read(), target.levelValue(upgrade->UpgradeNum())) << upgrade->UpgradeID();
        // Ownership is filed under the definition's id, and the stored text is made of kind and
        // level.
        EXPECT_EQ(Player().PermanentUpgradeIDsPlayerOwns().Item(upgrade->UpgradeID()),
                  Upgrade::OwnershipText(upgrade->UpgradeType(), upgrade->UpgradeNum()));
    }
}

TEST_F(UpgradeCatalogTest, EveryBoosterDefinitionCountsItsOwnKind) {
    // One launch is enough here: each booster kind is sold once, so each counter goes from 0 to 1.
    // A definition that raised another kind's counter would leave its own at 0 and fail.
    Launch();
    for (const auto& upgrade : UpgradeCatalog::Game().All()) {
        if (upgrade->IsPermanentUpgrade()) continue;
        upgrade->UpgradeFeature();
        EXPECT_EQ(Player().TemporaryItemsOwned().Item(upgrade->UpgradeType()), 1) << upgrade->UpgradeID();
    }
}

// Wraps the given objects in a complete price list and returns the messages of the load error, or
// an empty list if the data is accepted. Several objects are passed as one string with commas
// between them. Exceptions of other types are not caught and fail the calling test.
std::vector<std::string> ProblemsOf(const std::string& upgrades) {
    try {
        UpgradeCatalog::FromJson(rt::Json::parse(R"({"upgrades": [)" + upgrades + "]}"), "upgrades.json");
    } catch (const rt::LoadError& e) {
        return e.Messages();
    }
    return {};
}

// The problem is the whole expected message: file name, path to the faulty place, then the fault.
// The label in what appears only when a case fails.
struct FaultyData {
    const char* what;
    const char* upgrades;
    const char* problem;
};

// Needs no launched game, since FromJson is given all its data as text.
class UpgradeDataErrorTest : public testing::TestWithParam<FaultyData> {};

TEST_P(UpgradeDataErrorTest, NamesTheFileThePlaceAndTheFault) {
    // Comparing with a list of one also proves that a single fault does not bring further messages
    // with it.
    EXPECT_EQ(ProblemsOf(GetParam().upgrades), std::vector<std::string>{GetParam().problem})
        << GetParam().what;
}

// Paths count entries from 0, and a duplicate is reported at its second appearance, hence
// /upgrades/1 in the first two cases. A number that matches no kind and an unknown name give
// different messages. The tests are named by index because googletest does not allow the spaces of
// the labels in test names.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpgradeDataErrorTest,
    testing::Values(
        FaultyData{"id used twice",
                   R"({"id": "a", "type": "SHIELD", "level": 1, "name": "A", "price": 1},
                      {"id": "a", "type": "HULL", "level": 1, "name": "B", "price": 1})",
                   "upgrades.json: /upgrades/1/id: the id \"a\" is used twice"},
        FaultyData{"level defined twice",
                   R"({"id": "a", "type": "MAGNET", "level": 2, "name": "A", "price": 1},
                      {"id": "b", "type": "MAGNET", "level": 2, "name": "B", "price": 1})",
                   "upgrades.json: /upgrades/1/level: level 2 of MAGNET is defined twice"},
        FaultyData{"level beyond five", R"({"id": "a", "type": "HULL", "level": 6, "name": "A", "price": 1})",
                   "upgrades.json: /upgrades/0/level: a permanent level lies from 1 to 5"},
        FaultyData{"an empty slot for sale",
                   R"({"id": "a", "type": "NONE", "level": 1, "name": "A", "price": 1})",
                   "upgrades.json: /upgrades/0/type: not a kind of item that can be sold"},
        FaultyData{"a kind that does not exist",
                   R"({"id": "a", "type": 42, "level": 1, "name": "A", "price": 1})",
                   "upgrades.json: /upgrades/0/type: not a kind of item that can be sold"},
        FaultyData{"an unknown kind name",
                   R"({"id": "a", "type": "LASER", "level": 1, "name": "A", "price": 1})",
                   "upgrades.json: /upgrades/0/type: unknown name \"LASER\""},
        FaultyData{"a negative price",
                   R"({"id": "a", "type": "REFUEL", "level": 1, "name": "A", "price": -4})",
                   "upgrades.json: /upgrades/0/price: a price cannot be negative"},
        FaultyData{"no id", R"({"type": "REFUEL", "level": 1, "name": "A", "price": 4})",
                   "upgrades.json: /upgrades/0: missing \"id\""},
        FaultyData{"an unknown member",
                   R"({"id": "a", "type": "REFUEL", "level": 1, "name": "A", "price": 4, "permanent": true})",
                   "upgrades.json: /upgrades/0/permanent: unknown member of an upgrade"},
        FaultyData{"a level that is text",
                   R"({"id": "a", "type": "HULL", "level": "one", "name": "A", "price": 4})",
                   "upgrades.json: /upgrades/0/level: expected a number"}),
    [](const testing::TestParamInfo<FaultyData>& info) { return "Case" + std::to_string(info.index); });

TEST_F(UpgradeCatalogTest, SceneDataRefersToDefinitionsById) {
    Launch();
    // The null between the two boosters is deliberate: it must stay in the list as a null pointer,
    // so that later entries keep their positions.
    Game().LoadScene(R"({"objects": [{"name": "Shop", "components": [{"type": "UpgradeHolder",
        "item": "hull_3", "boosters": ["booster_refuel", null, "booster_headstart"]}]}]})");
    const UpgradeHolder& holder = Game().Get<UpgradeHolder>("Shop");
    const UpgradeCatalog& game = UpgradeCatalog::Game();
    EXPECT_EQ(holder.item, game.Find("hull_3"));
    // The comparison above would also hold if both sides were null, and the lines below
    // dereference the pointer.
    ASSERT_NE(holder.item, nullptr);
    EXPECT_EQ(holder.item->UpgradeType(), UpgradeTypes::HULL);
    EXPECT_EQ(holder.item->UpgradeNum(), 3);
    EXPECT_EQ(holder.boosters, (std::vector<const Upgrade*>{game.Find("booster_refuel"), nullptr,
                                                            game.Find("booster_headstart")}));
}

TEST(UpgradeReferenceTest, AnUnknownIdOrAWrongKindOfValueIsALoadError) {
    try {
        // Holds two faults at once, a number where an id belongs and an id that is not in the
        // catalogue, to show that loading goes on after the first and reports both in one error.
        rt::SceneLoader::BuildScene(rt::Json::parse(R"({"objects": [{"name": "Shop", "components": [
            {"type": "UpgradeHolder", "item": "hull_9", "boosters": [3]}]}]})"),
                                    "shop.json");
        FAIL() << "the scene loaded";
    } catch (const rt::LoadError& e) {
        // The order of the messages is part of the check: boosters comes before item, although the
        // data gives item first.
        EXPECT_EQ(e.Messages(),
                  (std::vector<std::string>{
                      "shop.json: /objects/0/components/0/boosters/0: expected the id of an upgrade",
                      "shop.json: /objects/0/components/0/item: no upgrade with the id \"hull_9\""}));
    }
}

}  // namespace
