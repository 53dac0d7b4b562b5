/*
 * Checks that a SerializableDictionary, a list of entries with keyed lookup beside it, keeps the
 * two in step through each change and through JSON. Most tests start from the fixture's table a=1,
 * b=2, c=3, change it, then compare the enumerated order with EntriesOf and the lookups with
 * ExpectLookupsMatchList. Both checks are needed: the list can be right while a lookup still
 * points at an old position. The JSON tests cover the exact text written, reading it back, doubled
 * keys, number ranges, and the rule that a failed read leaves the table as it was.
 */
#include "common/SerializableDictionary.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using Table = SerializableDictionary<std::string, int>;
using Entries = std::vector<std::pair<std::string, int>>;

// The entries as enumeration yields them.
Entries EntriesOf(const Table& table) {
    Entries entries;
    for (const auto& [key, value] : table)
        entries.emplace_back(key, value);
    return entries;
}

// Every keyed lookup must land on its own entry: a stale position would read a neighbour's value.
void ExpectLookupsMatchList(const Table& table) {
    // Holds only for tables without doubled keys. With x=1 and x=2 in the list, Item("x") gives 2
    // for both entries and the first comparison fails, so the tests of doubled keys call Item
    // directly.
    for (const auto& entry : table.list) {
        // The assertion leaves this helper before Item is asked for a missing key, which would
        // throw and hide which key was lost.
        ASSERT_TRUE(table.ContainsKey(entry.Key)) << entry.Key;
        EXPECT_EQ(table.Item(entry.Key), entry.Value) << entry.Key;
    }
}

// Gives the text of the exception so that a test can compare it word for word. An action that
// throws nothing yields a marker text, so the comparison fails and says why.
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "(nothing thrown)";
}

// Fills the table through FromJson alone. Unlike Add, this route accepts a doubled key, which is
// how the tests come by such tables.
Table ReadTable(const std::string& text) {
    Table table;
    table.FromJson(nlohmann::json::parse(text));
    return table;
}

// Built through Add, so the position map already exists when an operation under test runs.
class SerializableDictionaryTest : public testing::Test {
  protected:
    SerializableDictionaryTest() {
        abc.Add("a", 1);
        abc.Add("b", 2);
        abc.Add("c", 3);
    }
    Table abc;
};

// One operation on the fixture's table, with the result and the entries, in order, that it must
// leave behind.
struct MutationCase {
    std::string name;
    // The operation's result, or nothing for operations without one.
    std::function<std::optional<bool>(Table&)> operation;
    // Operations without a result return nullopt, and two empty optionals compare equal, so one
    // EXPECT_EQ serves both sorts.
    std::optional<bool> result;
    Entries after;
};

void PrintTo(const MutationCase& mutation, std::ostream* out) {
    *out << mutation.name;
}

class SerializableDictionaryMutationTest : public SerializableDictionaryTest,
                                           public testing::WithParamInterface<MutationCase> {};

TEST_P(SerializableDictionaryMutationTest, LeavesEntriesInOrderAndLookupsInStep) {
    const MutationCase& mutation = GetParam();
    // The operation has to run first, since the checks below look at the table it has changed.
    EXPECT_EQ(mutation.operation(abc), mutation.result);
    EXPECT_EQ(EntriesOf(abc), mutation.after);
    EXPECT_EQ(abc.Count(), mutation.after.size());
    ExpectLookupsMatchList(abc);
}

// The table as the fixture's constructor builds it; the two must be changed together. Refused
// operations are compared with it, and the CopyTo test uses it as the source of its expected
// entries.
const Entries kUnchanged{{"a", 1}, {"b", 2}, {"c", 3}};

// Removing closes the gap and keeps the order, SetItem changes a value in place, and ReplaceValue
// moves its entry to the end. One case passes ReplaceValue the Key held in list[0], the very entry
// being moved, and must end the same as the case that passes a separate "a".
INSTANTIATE_TEST_SUITE_P(
    Operations, SerializableDictionaryMutationTest,
    testing::Values(
        MutationCase{"RemoveMiddle", [](Table& t) { return t.Remove("b"); }, true, {{"a", 1}, {"c", 3}}},
        MutationCase{"RemoveFirst", [](Table& t) { return t.Remove("a"); }, true, {{"b", 2}, {"c", 3}}},
        MutationCase{"RemoveLast", [](Table& t) { return t.Remove("c"); }, true, {{"a", 1}, {"b", 2}}},
        MutationCase{"RemovePairIgnoresValue",
                     [](Table& t) {
                         // The stored value is 2, not 99, and the entry goes all the same: the
                         // pair form looks at the key alone.
                         return t.Remove(Table::KeyValuePair{"b", 99});
                     },
                     true,
                     {{"a", 1}, {"c", 3}}},
        MutationCase{"RemoveAbsent", [](Table& t) { return t.Remove("d"); }, false, kUnchanged},
        MutationCase{"ReplaceValueMovesToEnd",
                     [](Table& t) { return t.ReplaceValue("b", 20); },
                     true,
                     {{"a", 1}, {"c", 3}, {"b", 20}}},
        MutationCase{"ReplaceValueOfFirst",
                     [](Table& t) { return t.ReplaceValue("a", 10); },
                     true,
                     {{"b", 2}, {"c", 3}, {"a", 10}}},
        MutationCase{"ReplaceValueGivenTheEntrysOwnKey",
                     [](Table& t) { return t.ReplaceValue(t.list[0].Key, 10); },
                     true,
                     {{"b", 2}, {"c", 3}, {"a", 10}}},
        MutationCase{"ReplaceValueAbsent", [](Table& t) { return t.ReplaceValue("d", 4); }, false,
                     kUnchanged},
        MutationCase{"SetItemKeepsPlace",
                     [](Table& t) {
                         t.SetItem("b", 20);
                         return std::nullopt;
                     },
                     std::nullopt,
                     {{"a", 1}, {"b", 20}, {"c", 3}}},
        MutationCase{"SetItemAppendsNewKey",
                     [](Table& t) {
                         t.SetItem("d", 4);
                         return std::nullopt;
                     },
                     std::nullopt,
                     {{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}}},
        MutationCase{"AddPairAppends",
                     [](Table& t) {
                         t.Add(Table::KeyValuePair{"d", 4});
                         return std::nullopt;
                     },
                     std::nullopt,
                     {{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}}},
        MutationCase{"RemoveThenAddAgain",
                     [](Table& t) {
                         // The list goes from a, b, c to b, c, then b, c, a=5, and at last c, a=5.
                         // After the first step b stands at position 0; a lookup still holding its
                         // old position 1 would remove c instead.
                         t.Remove("a");
                         t.Add("a", 5);
                         return t.Remove("b");
                     },
                     true,
                     {{"c", 3}, {"a", 5}}}),
    [](const testing::TestParamInfo<MutationCase>& info) { return info.param.name; });

TEST_F(SerializableDictionaryTest, AddOfPresentKeyIsRefusedAndKeepsTheOldValue) {
    const std::string refused = "An element with the same key already exists in the dictionary.";
    EXPECT_EQ(MessageOf([&] { abc.Add("a", 9); }), refused);
    // The pair form must refuse in the same way as the form with separate key and value.
    EXPECT_EQ(MessageOf([&] { abc.Add(Table::KeyValuePair{"c", 9}); }), refused);
    EXPECT_THROW(abc.Add("a", 9), std::invalid_argument);
    EXPECT_EQ(EntriesOf(abc), kUnchanged);
}

TEST_F(SerializableDictionaryTest, ItemOfAbsentKeyIsKeyNotFound) {
    // Asking for an absent key must not add it, as operator[] of a standard map would; the entries
    // are compared afterwards to show this.
    EXPECT_THROW(abc.Item("d"), std::out_of_range);
    EXPECT_EQ(EntriesOf(abc), kUnchanged);
}

TEST_F(SerializableDictionaryTest, TryGetValueGivesTheValueOrTheDefault) {
    // Starts at 7, a value found nowhere in the table, so that the 2 must come from the lookup.
    // The failed lookup then has to overwrite that 2 with int's default, 0, and not leave it
    // standing.
    int value = 7;
    EXPECT_TRUE(abc.TryGetValue("b", value));
    EXPECT_EQ(value, 2);
    EXPECT_FALSE(abc.TryGetValue("d", value));
    EXPECT_EQ(value, 0);
}

TEST_F(SerializableDictionaryTest, ContainsComparesTheKeyOnly) {
    EXPECT_TRUE(abc.Contains({"a", 1}));
    EXPECT_TRUE(abc.Contains({"a", 999}));
    EXPECT_FALSE(abc.Contains({"d", 1}));
}

TEST_F(SerializableDictionaryTest, ClearForgetsEveryKey) {
    abc.Clear();
    EXPECT_EQ(abc.Count(), 0u);
    EXPECT_FALSE(abc.ContainsKey("a"));
    // Add refuses a key it still finds, so this call succeeds only if Clear emptied the lookup as
    // well as the list.
    abc.Add("a", 5);
    EXPECT_EQ(EntriesOf(abc), (Entries{{"a", 5}}));
    ExpectLookupsMatchList(abc);
}

TEST_F(SerializableDictionaryTest, KeysAndValuesAreCopies) {
    // Both are taken before the table changes. The remove, the new value and the append below
    // would each show in them if they were views of the list.
    const std::vector<std::string> keys = abc.Keys();
    const std::vector<int> values = abc.Values();
    abc.Remove("a");
    abc.SetItem("b", 20);
    abc.Add("d", 4);
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(values, (std::vector<int>{1, 2, 3}));
}

// The array has room when arrayIndex + 3 is at most arraySize, 3 being the fixture's count. From
// index 2, five places are just enough and four are one short. Index 5 in an array of 2 starts
// past the end: there the unsigned difference 2 - 5 wraps to a huge number, so subtracting without
// checking the index first would seem to find room.
struct CopyCase {
    std::size_t arraySize;
    std::size_t arrayIndex;
    bool fits;
};

void PrintTo(const CopyCase& copy, std::ostream* out) {
    *out << copy.arraySize << " places, from " << copy.arrayIndex;
}

class SerializableDictionaryCopyToTest : public SerializableDictionaryTest,
                                         public testing::WithParamInterface<CopyCase> {};

// The array is a window on a longer buffer, so a write past its end shows in the buffer instead of
// going unnoticed.
TEST_P(SerializableDictionaryCopyToTest, WritesFromArrayIndexOrNothingAtAll) {
    const CopyCase& copy = GetParam();
    const Table::KeyValuePair untouched{"untouched", -1};
    // Long enough to catch a full copy even from an index past the array: for size 2 and index 5
    // it has 2 + 5 + 3 = 10 places, and three stray entries would land at 5 to 7.
    std::vector<Table::KeyValuePair> buffer(copy.arraySize + copy.arrayIndex + abc.Count(), untouched);
    std::vector<Table::KeyValuePair> expected = buffer;
    const std::span<Table::KeyValuePair> array(buffer.data(), copy.arraySize);
    // When the entries do not fit, expected stays all untouched, so the last comparison also
    // proves that neither refused call wrote the part that would have fitted.
    if (copy.fits) {
        std::copy(kUnchanged.begin(), kUnchanged.end(), expected.begin() + copy.arrayIndex);
        abc.CopyTo(array, copy.arrayIndex);
    } else {
        // The message is the bare name of the parameter at fault.
        EXPECT_EQ(MessageOf([&] { abc.CopyTo(array, copy.arrayIndex); }), "arrayIndex");
        EXPECT_THROW(abc.CopyTo(array, copy.arrayIndex), std::invalid_argument);
    }
    EXPECT_EQ(buffer, expected);
}

INSTANTIATE_TEST_SUITE_P(Room, SerializableDictionaryCopyToTest,
                         testing::Values(CopyCase{3, 0, true}, CopyCase{5, 2, true}, CopyCase{6, 2, true},
                                         CopyCase{2, 0, false}, CopyCase{4, 2, false},
                                         CopyCase{2, 5, false}));

// ---- Stored form ----

TEST_F(SerializableDictionaryTest, WritesTheCompactStoredFormInListOrder) {
    // Moves a to the end first, so that the text shows list order; a writer sorting by key would
    // put a back in front.
    abc.ReplaceValue("a", 10);
    EXPECT_EQ(abc.ToJson().dump(),
              R"({"list":[{"Key":"b","Value":2},{"Key":"c","Value":3},{"Key":"a","Value":10}]})");
}

TEST(SerializableDictionaryJsonTest, EmptyTableWritesAndReadsBack) {
    const std::string text = Table{}.ToJson().dump();
    EXPECT_EQ(text, R"({"list":[]})");
    EXPECT_EQ(ReadTable(text).Count(), 0u);
}

// Reading replaces the list, so positions built for the old list must not survive it.
TEST_F(SerializableDictionaryTest, ReadingReplacesEntriesAndPositions) {
    // The key c is in both lists but moves from position 2 to 0. An old position kept for it would
    // lie outside the new list of two.
    abc.FromJson(nlohmann::json::parse(R"({"list":[{"Key":"c","Value":30},{"Key":"d","Value":4}]})"));
    EXPECT_EQ(EntriesOf(abc), (Entries{{"c", 30}, {"d", 4}}));
    EXPECT_FALSE(abc.ContainsKey("a"));
    ExpectLookupsMatchList(abc);
}

TEST(SerializableDictionaryJsonTest, DoubledKeyKeepsBothEntriesAndLooksUpTheLast) {
    const std::string text = R"({"list":[{"Key":"x","Value":1},{"Key":"x","Value":2}]})";
    const Table table = ReadTable(text);
    // Reading keeps both entries and writing gives them back unchanged; only lookup prefers the
    // last.
    EXPECT_EQ(table.Count(), 2u);
    EXPECT_EQ(table.Item("x"), 2);
    EXPECT_EQ(EntriesOf(table), (Entries{{"x", 1}, {"x", 2}}));
    EXPECT_EQ(table.ToJson().dump(), text);
}

// Replacing a value moves the entry that lookups find (the last of a doubled key) to the end;
// lookups of the keys it passes must follow their entries.
TEST(SerializableDictionaryJsonTest, ReplacingAValueWithADoubledKeyKeepsLookupsOnTheLastEntry) {
    // Replacing y moves it from position 1 to 3, so the second x drops from 2 to 1 and z from 3 to
    // 2. The lookup of x must follow that second entry and not fall back to the first, whose value
    // is 1. Replacing x then moves only the entry lookups find; x=1 stays at the front.
    Table table = ReadTable(
        R"({"list":[{"Key":"x","Value":1},{"Key":"y","Value":2},{"Key":"x","Value":3},{"Key":"z","Value":4}]})");
    EXPECT_TRUE(table.ReplaceValue("y", 20));
    EXPECT_EQ(EntriesOf(table), (Entries{{"x", 1}, {"x", 3}, {"z", 4}, {"y", 20}}));
    EXPECT_EQ(table.Item("x"), 3);
    EXPECT_TRUE(table.ReplaceValue("x", 30));
    EXPECT_EQ(EntriesOf(table), (Entries{{"x", 1}, {"z", 4}, {"y", 20}, {"x", 30}}));
    EXPECT_EQ(table.Item("x"), 30);
    EXPECT_EQ(table.Item("z"), 4);
    EXPECT_EQ(table.Item("y"), 20);
}

TEST(SerializableDictionaryJsonTest, MatchesMembersByNameAndIgnoresOthers) {
    // Value stands before Key here, so members cannot be read by position. Unknown members are
    // skipped, whereas the scene reader tested in SerializableDictionaryCodecTest.cpp reports them
    // as errors.
    const Table table = ReadTable(R"({"note":true,"list":[{"Value":1,"extra":[],"Key":"a"}]})");
    EXPECT_EQ(EntriesOf(table), (Entries{{"a", 1}}));
}

// The saved float table as the save file holds it: whole numbers with ".0", no stray binary digits.
TEST(SerializableDictionaryJsonTest, FloatsTakeTheSaveFileForm) {
    SerializableDictionary<std::string, float> table;
    table.Add("leakingFuel", 100.0f);
    table.Add("masterVolume", 0.0f);
    table.Add("effectsVolume", -6.0206f);
    // Widened to double, 0.1f would print as 0.10000000149011612; the table has to write the
    // float's own short text.
    table.Add("refuelAmount", 0.1f);
    EXPECT_EQ(table.ToJson().dump(),
              R"({"list":[{"Key":"leakingFuel","Value":100.0},{"Key":"masterVolume","Value":0.0},)"
              R"({"Key":"effectsVolume","Value":-6.0206},{"Key":"refuelAmount","Value":0.1}]})");
}

// Float keys too (spawn category thresholds), through text and back, compared bit for bit.
TEST(SerializableDictionaryJsonTest, FloatsReadBackToTheSameBits) {
    // Includes values that are easily lost in text: 1/3 needs eight digits, -0.0f its sign, and
    // the limits lie at the ends of the range.
    const std::vector<float> floats{0.1f,
                                    1.0f / 3.0f,
                                    -6.0206f,
                                    -0.0f,
                                    123456.79f,
                                    16777215.0f,
                                    std::numeric_limits<float>::max(),
                                    std::numeric_limits<float>::min(),
                                    std::numeric_limits<float>::denorm_min()};
    SerializableDictionary<float, float> written;
    for (const float value : floats)
        written.Add(value, -value);
    SerializableDictionary<float, float> read;
    read.FromJson(nlohmann::json::parse(written.ToJson().dump()));
    // Stops here if the counts differ, since the loop indexes the list by the positions in floats.
    ASSERT_EQ(read.Count(), floats.size());
    for (std::size_t i = 0; i < floats.size(); ++i) {
        // Compared as bits because 0.0f == -0.0f is true, so a lost sign would pass an ordinary
        // comparison.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read.list[i].Key), std::bit_cast<std::uint32_t>(floats[i]));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read.list[i].Value), std::bit_cast<std::uint32_t>(-floats[i]));
    }
}

TEST(SerializableDictionaryJsonTest, NonFiniteFloatIsNotWritten) {
    SerializableDictionary<std::string, float> table;
    // Add takes infinity, as the table may hold it in memory; ToJson is where it is refused. JSON
    // has no such number, and nlohmann would write null in its place.
    table.Add("fuelLevel", std::numeric_limits<float>::infinity());
    EXPECT_THROW(table.ToJson(), std::domain_error);
}

// The gap before 7 tells the stored integer apart from the enumerator's place in the list, which
// would be 2.
enum class Kind { NONE = 0, SHIELD = 1, HEADSTART = 7 };
// Even an enumeration that nlohmann would write as text goes into a table as its integer value.
NLOHMANN_JSON_SERIALIZE_ENUM(Kind,
                             {{Kind::NONE, "NONE"}, {Kind::SHIELD, "SHIELD"}, {Kind::HEADSTART, "HEADSTART"}})

TEST(SerializableDictionaryJsonTest, EnumerationsAreStoredAsIntegers) {
    // Uses the enumeration as key and as value, since each has to be stored as an integer.
    SerializableDictionary<Kind, Kind> table;
    table.Add(Kind::HEADSTART, Kind::SHIELD);
    table.Add(Kind::NONE, Kind::HEADSTART);
    const std::string text = table.ToJson().dump();
    EXPECT_EQ(text, R"({"list":[{"Key":7,"Value":1},{"Key":0,"Value":7}]})");

    SerializableDictionary<Kind, Kind> read;
    read.FromJson(nlohmann::json::parse(text));
    EXPECT_EQ(read.Item(Kind::HEADSTART), Kind::SHIELD);
    EXPECT_EQ(read.Item(Kind::NONE), Kind::HEADSTART);
}

// The save record holds tables as members; nlohmann finds the conversions itself, in both JSON kinds.
TEST(SerializableDictionaryJsonTest, NestsInsideOtherRecords) {
    Table ints;
    ints.Add("deaths", 3);
    SerializableDictionary<std::string, Table> tables;
    tables.Add("inner", ints);

    // The ordered kind keeps members as inserted, so "tables" comes before "firstPlayed"; plain
    // nlohmann::json would sort them the other way round.
    nlohmann::ordered_json record;
    record["tables"] = tables;
    record["firstPlayed"] = true;
    const std::string text = record.dump();
    EXPECT_EQ(text, R"({"tables":{"list":[{"Key":"inner","Value":{"list":[{"Key":"deaths","Value":3}]}}]},)"
                    R"("firstPlayed":true})");

    // Reads through plain json, while the record was written as ordered_json, so conversion has to
    // work for both kinds, and for a table inside a table.
    const auto readTables =
        nlohmann::json::parse(text).at("tables").get<SerializableDictionary<std::string, Table>>();
    EXPECT_EQ(readTables.Item("inner").Item("deaths"), 3);
    const nlohmann::json unordered = ints;
    EXPECT_EQ(unordered.dump(), ints.ToJson().dump());
}

// Malformed stored data throws an exception the loader can catch, and the table keeps its entries.
class SerializableDictionaryMalformedTest : public SerializableDictionaryTest,
                                            public testing::WithParamInterface<std::string> {};

TEST_P(SerializableDictionaryMalformedTest, ThrowsAndKeepsTheTable) {
    // Parsed outside EXPECT_THROW: the cases are well-formed JSON of the wrong shape, and a parse
    // error must not pass for a refusal by FromJson.
    const nlohmann::json stored = nlohmann::json::parse(GetParam());
    EXPECT_THROW(abc.FromJson(stored), std::exception);
    EXPECT_EQ(EntriesOf(abc), kUnchanged);
    ExpectLookupsMatchList(abc);
}

// Member names are matched by case, so "List" is not "list". The two large numbers lie one step
// beyond each end of a 32-bit int. In the last case a good entry z comes before a bad one: a
// reader that changed the table as it went would leave z behind.
INSTANTIATE_TEST_SUITE_P(
    Stored, SerializableDictionaryMalformedTest,
    testing::Values(R"([])", R"({})", R"({"List":[]})", R"({"list":{}})", R"({"list":5})", R"({"list":[5]})",
                    R"({"list":[{"Key":"a"}]})", R"({"list":[{"Value":1}]})",
                    R"({"list":[{"Key":1,"Value":1}]})", R"({"list":[{"Key":"a","Value":"1"}]})",
                    R"({"list":[{"Key":"a","Value":true}]})", R"({"list":[{"Key":"a","Value":2.5}]})",
                    R"({"list":[{"Key":"a","Value":2147483648}]})",
                    R"({"list":[{"Key":"a","Value":-2147483649}]})", R"({"list":[{"Key":"a","Value":null}]})",
                    R"({"list":[{"Key":"z","Value":1},{"Key":"a","Value":{}}]})"));

TEST(SerializableDictionaryJsonTest, FloatBeyondTheFloatRangeIsRefused) {
    // The two refusals differ in type: 1e39 is a number above the largest float, about 3.4e38,
    // while "1" is text and not a number at all.
    SerializableDictionary<std::string, float> table;
    EXPECT_THROW(table.FromJson(nlohmann::json::parse(R"({"list":[{"Key":"f","Value":1e39}]})")),
                 std::out_of_range);
    EXPECT_THROW(table.FromJson(nlohmann::json::parse(R"({"list":[{"Key":"f","Value":"1"}]})")),
                 std::invalid_argument);
    EXPECT_EQ(table.Count(), 0u);
}

}  // namespace
