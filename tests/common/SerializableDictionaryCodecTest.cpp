/*
 * Loads small scenes in which one component holds two tables, and checks what the scene reader
 * makes of them. Registering TableHolder lets a scene name it as a component type, and its Reflect
 * ties the tables to their JSON members. The good scene goes through the harness, so that stored
 * references can be compared with the objects found by path. The broken ones go straight to
 * SceneLoader, where ErrorsOf catches the LoadError and returns its messages for an exact
 * comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/SerializableDictionaryCodec.hpp"
#include "common/UpgradeTypes.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/LoadError.hpp"
#include "runtime/data/SceneLoader.hpp"
#include "runtime/harness/Harness.hpp"

// Authored tables of the kinds the game uses: plain values, and scene objects by kind.
class TableHolder : public rt::Behaviour {
  public:
    static void Reflect(rt::TypeBuilder<TableHolder>& t) {
        t.Field("damageDict", &TableHolder::damageDict).Field("buttons", &TableHolder::buttons);
    }
    SerializableDictionary<std::string, float> damageDict;
    SerializableDictionary<UpgradeTypes, rt::Ref<rt::GameObject>> buttons;
};
RT_REGISTER_COMPONENT(TableHolder);

namespace {

TEST(SerializableDictionaryCodecTest, ReadsTheStoredFormWithReferencesToObjectsLaterInTheFile) {
    rt::Harness h;
    // Hud comes before Slots, so its paths can be resolved only after the later objects are known.
    // The keys come in two spellings, the name "HEADSTART" and the number 5, which must read as
    // REFUEL.
    h.LoadScene(R"({"objects": [
        {"name": "Hud", "components": [{"type": "TableHolder",
            "damageDict": {"list": [{"Key": "meteor", "Value": 10}, {"Key": "satellite", "Value": 12.5},
                                    {"Key": "meteor", "Value": 20}]},
            "buttons": {"list": [{"Key": "HEADSTART", "Value": "Slots/Warp"}, {"Key": 5, "Value": "Slots/Refuel"},
                                 {"Key": "NONE", "Value": null}]}}]},
        {"name": "Slots", "children": [{"name": "Refuel"}, {"name": "Warp"}]}
    ]})");
    const TableHolder& holder = h.Get<TableHolder>("Hud");

    EXPECT_EQ(holder.damageDict.Count(), 3u) << "a doubled key is kept as stored";
    EXPECT_EQ(holder.damageDict.Item("meteor"), 20.0f) << "and found at its last place";
    EXPECT_EQ(holder.damageDict.Item("satellite"), 12.5f);

    EXPECT_EQ(holder.buttons.Keys(),
              (std::vector<UpgradeTypes>{UpgradeTypes::HEADSTART, UpgradeTypes::REFUEL, UpgradeTypes::NONE}));
    EXPECT_EQ(holder.buttons.Item(UpgradeTypes::HEADSTART).Get(), h.Find("Slots/Warp"));
    EXPECT_EQ(holder.buttons.Item(UpgradeTypes::REFUEL).Get(), h.Find("Slots/Refuel"));
    // A null reference is still an entry: Item finds the key NONE and gives a reference that tests
    // false.
    EXPECT_FALSE(holder.buttons.Item(UpgradeTypes::NONE));
}

// Splices the fields into a scene that is otherwise valid, so the messages stem from them alone.
// The second object, "Slot", gives references something to resolve to. A scene that loads without
// error returns an empty list, which cannot equal the single message a case expects.
std::vector<std::string> ErrorsOf(const std::string& fields) {
    try {
        rt::SceneLoader::BuildScene(
            rt::Json::parse(R"({"objects": [{"name": "Hud", "components": [{"type": "TableHolder", )" +
                            fields + R"(}]}, {"name": "Slot"}]})"),
            "hud.json");
    } catch (const rt::LoadError& e) {
        return e.Messages();
    }
    return {};
}

struct BrokenTable {
    const char* fields;
    const char* error;
};

class SerializableDictionaryCodecErrorTest : public testing::TestWithParam<BrokenTable> {};

TEST_P(SerializableDictionaryCodecErrorTest, NamesThePlaceInsideTheTable) {
    // The whole list is compared, so a case also fails when one mistake is reported twice or
    // brings a second message with it.
    EXPECT_EQ(ErrorsOf(GetParam().fields), std::vector<std::string>{GetParam().error}) << GetParam().fields;
}

// Places in the messages count from zero: the reference to "Gone" sits in the second entry, hence
// list/1/Value, while the good entry before it draws no message.
INSTANTIATE_TEST_SUITE_P(
    Cases, SerializableDictionaryCodecErrorTest,
    testing::Values(
        BrokenTable{R"("damageDict": [1, 2])",
                    "hud.json: /objects/0/components/0/damageDict: expected a table {\"list\": [{\"Key\": …, "
                    "\"Value\": …}, …]}"},
        BrokenTable{
            R"("damageDict": {"list": {}})",
            "hud.json: /objects/0/components/0/damageDict/list: expected an array of {\"Key\", \"Value\"}"},
        BrokenTable{R"("damageDict": {"list": [], "size": 0})",
                    "hud.json: /objects/0/components/0/damageDict/size: unknown member of a table"},
        BrokenTable{
            R"("damageDict": {"list": [{"Key": "meteor"}]})",
            "hud.json: /objects/0/components/0/damageDict/list/0: expected {\"Key\": …, \"Value\": …}"},
        BrokenTable{
            R"("damageDict": {"list": [{"Key": "meteor", "Value": 1, "Note": ""}]})",
            "hud.json: /objects/0/components/0/damageDict/list/0/Note: unknown member of a table entry"},
        BrokenTable{R"("damageDict": {"list": [{"Key": "meteor", "Value": "ten"}]})",
                    "hud.json: /objects/0/components/0/damageDict/list/0/Value: expected a number"},
        BrokenTable{R"("buttons": {"list": [{"Key": "WARP", "Value": "Slot"}]})",
                    "hud.json: /objects/0/components/0/buttons/list/0/Key: unknown name \"WARP\""},
        BrokenTable{
            R"("buttons": {"list": [{"Key": "REFUEL", "Value": "Slot"}, {"Key": "HEADSTART", "Value": "Gone"}]})",
            "hud.json: /objects/0/components/0/buttons/list/1/Value: no object at \"Gone\""}));

}  // namespace
