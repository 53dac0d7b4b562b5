/*
 * Checks what saving, loading and deleting progress do to the live values, the log and the files
 * on disk. Most tests write a save text, launch the game so that its player data loads it, then
 * compare the live state with an expected one and look for log lines. The texts mostly derive from
 * kPlayedSave, edited as parsed JSON or, where parsed JSON could not hold the damage, as raw text.
 * Parameterised tables keep apart files that are refused outright and files that load in part. A
 * launch starts the class-wide values afresh, so a save has to be in place before it and values
 * have to be read after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "pickups/MagnetField.hpp"
#include "pickups/Shield.hpp"
#include "progress/ProgressFixture.hpp"
#include "progress/SaveLoadService.hpp"
#include "run/FuelBar.hpp"
#include "run/GameManager.hpp"
#include "run/RocketBehaviour.hpp"
#include "runtime/audio/AudioMixer.hpp"
#include "runtime/core/Application.hpp"

namespace {

// A player some way into the game: every value differs from a new game's.
constexpr const char* kPlayedSave =
    R"({"intSaveData":{"list":[{"Key":"currentMoney","Value":437},{"Key":"shield_baseHitpoints","Value":3},)"
    R"({"Key":"magnetSize","Value":40},{"Key":"numFuelUpgrades","Value":2},{"Key":"totalDistance","Value":5120},)"
    R"({"Key":"highestDistance","Value":988},{"Key":"deaths","Value":31},{"Key":"destroyedObjects","Value":702},)"
    R"({"Key":"totalGold","Value":2215}]},"floatSaveData":{"list":[{"Key":"leakingFuel","Value":80.0},)"
    R"({"Key":"fuelLevel","Value":140.0},{"Key":"refuelAmount","Value":30.0},{"Key":"headstartLength","Value":600.0},)"
    R"({"Key":"masterVolume","Value":-6.0206},{"Key":"effectsVolume","Value":-20.0},{"Key":"musicVolume","Value":-3.5}]},)"
    R"("permanentUpgradeIDsPlayerOwns":{"list":[{"Key":"shield_1","Value":"SHIELD1"},)"
    R"({"Key":"fueltank_1","Value":"FUELTANK1"},{"Key":"shield_2","Value":"SHIELD2"},)"
    R"({"Key":"magnet_1","Value":"MAGNET1"}]},"firstPlayed":false})";

// What kPlayedSave holds, as the live game shows it once loaded.
ProgressState PlayedProgress() {
    // The values follow the field order of ProgressState. The boosters are not in the file, so
    // they stand at zero, as a launch leaves them. The three volumes are in the file but not in
    // ProgressState; tests that care about them read the sliders or the mixer.
    return {437,
            3,
            40,
            2,
            80.0f,
            140.0f,
            30.0f,
            600.0f,
            5120,
            988,
            31,
            702,
            2215,
            false,
            {{"shield_1", "SHIELD1"},
             {"fueltank_1", "FUELTANK1"},
             {"shield_2", "SHIELD2"},
             {"magnet_1", "MAGNET1"}},
            {{UpgradeTypes::REFUEL, 0}, {UpgradeTypes::NUMSHIELDS, 0}, {UpgradeTypes::HEADSTART, 0}}};
}

// The last `count` log lines, as "level|text".
std::vector<std::string> LastLines(const rt::LogCapture& log, size_t count) {
    const auto& lines = log.Lines();
    std::vector<std::string> last;
    // With 10 lines and a count of 4 this starts at index 6. The comparison comes before the
    // subtraction because the sizes are unsigned and would wrap around for a short log; then the
    // result simply holds fewer lines than asked for.
    for (size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i)
        last.push_back((lines[i].level == rt::LogLevel::Error ? "E|" : "-|") + lines[i].text);
    return last;
}

// The length is compared first, since the unsigned subtraction would wrap around for a text
// shorter than its ending.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// An ordered_json keeps members in the order of the text, where the plain json type sorts them by
// name. That way a dump of the parsed save differs from it only where a test changed it.
nlohmann::ordered_json Parsed(const std::string& text) {
    return nlohmann::ordered_json::parse(text);
}

// kPlayedSave without the entry `key` in whichever table holds it.
std::string PlayedSaveWithout(const std::string& key) {
    auto data = Parsed(kPlayedSave);
    for (const char* table : {"intSaveData", "floatSaveData"}) {
        auto& list = data[table]["list"];
        for (auto it = list.begin(); it != list.end(); ++it)
            if ((*it)["Key"] == key) {
                // Returning straight after the erase matters: it invalidates the iterator that the
                // loop would advance next.
                list.erase(it);
                return data.dump();
            }
    }
    // A misspelt key stops the test here instead of letting it run on an undamaged save.
    throw std::invalid_argument("no entry " + key);
}

using SaveFileTest = ProgressFixture;

// A first launch is no problem: the missing save is news only at the info level.
TEST_F(SaveFileTest, FirstLaunchIsQuietAndANewGameSavesTheWorkedExampleByteForByte) {
    Launch();
    EXPECT_TRUE(log.Contains(rt::LogLevel::Information, "There is no save file to load."));
    for (const rt::LogLine& line : log.Lines())
        EXPECT_EQ(line.level, rt::LogLevel::Information) << line.text;
    // Launching and finding nothing to load must not create a file by itself.
    EXPECT_FALSE(SaveExists());

    SaveLoadService::SaveGame();
    // This launch has no sliders and no stored volumes, so the mixer is still at its starting 0
    // dB, which is what the expected text holds for all three volumes.
    EXPECT_EQ(ReadSave(), kNewGameSave);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Information, "Game was saved!"));
    // The save is first written to a temporary file beside the real one; none may be left over
    // after a successful save.
    EXPECT_FALSE(std::filesystem::exists(WholeFile::TemporaryPath(SaveFile())));
}

TEST_F(SaveFileTest, EveryValueAndTheOwnedUpgradesInOrderSurviveARelaunchAndBoostersComeBackEmpty) {
    Launch();
    PlayerData& player = Player();
    player.SetCurrentMoney(9071);
    player.SetTotalDistance(123456);
    player.SetHighestDistance(4321);
    player.SetDeaths(77);
    player.SetDestroyedObjects(1500);
    player.SetTotalGold(22222);
    player.SetFirstPlayed(false);
    Shield::baseHitpoints = 5;
    MagnetField::FieldSize = 80;
    FuelBar::CurrentNumFuelUpgrades = 4;
    // Floats without a short binary form must come back as the same float.
    RocketBehaviour::LeakingFuel = 50.1f;
    GameManager::StartFuel = 180.3f;
    // This gives a third with no exact binary form, 33.333332 in its shortest float text. The
    // whole states are compared with == below, so a float that came back one step off would fail.
    GameManager::RefuelPercent = 100.0f / 3.0f;
    GameManager::HeadstartLength = 800.0f;
    // The ids go in neither sorted nor by level, hull_2 before hull_1, so a table that sorted its
    // entries on the way to the file or back would be noticed.
    for (const auto& [id, level] : {std::pair{"hull_2", "HULL2"}, std::pair{"shield_1", "SHIELD1"},
                                    std::pair{"hull_1", "HULL1"}, std::pair{"magnet_5", "MAGNET5"}})
        player.PermanentUpgradeIDsPlayerOwns().Add(id, level);
    // Boosters get counts other than zero before the save, so that the zeros expected after the
    // relaunch show they were not carried over.
    player.TemporaryItemsOwned().ReplaceValue(UpgradeTypes::NUMSHIELDS, 3);
    player.TemporaryItemsOwned().ReplaceValue(UpgradeTypes::REFUEL, 2);
    ProgressState saved = CaptureProgress();
    SaveLoadService::SaveGame();

    Launch();
    EXPECT_TRUE(log.Contains(rt::LogLevel::Information, "Game was succesfully loaded"));
    // The snapshot still holds the three boosters as they were before the save. They alone are
    // replaced in the expected state; all its other fields must match what was saved.
    saved.boosters = {{UpgradeTypes::REFUEL, 0}, {UpgradeTypes::NUMSHIELDS, 0}, {UpgradeTypes::HEADSTART, 0}};
    EXPECT_EQ(CaptureProgress(), saved);
}

TEST_F(SaveFileTest, VolumesGoFromTheMixerIntoTheFileAndFromTheFileThroughTheSlidersBackIntoTheMixer) {
    Launch(Sliders::Present);
    ASSERT_TRUE(rt::AudioMixer::SetFloat("Master", -6.0206f));
    ASSERT_TRUE(rt::AudioMixer::SetFloat("Effects", -20.0f));
    ASSERT_TRUE(rt::AudioMixer::SetFloat("Music", -3.5f));
    SaveLoadService::SaveGame();
    // Entries 4 to 6 of the float table are the volumes; leakingFuel, fuelLevel, refuelAmount and
    // headstartLength come before them. Comparing the dumped text checks the digits too: -6.0206
    // must not appear with the longer digits of the float widened to a double.
    const auto stored = Parsed(ReadSave())["floatSaveData"]["list"];
    EXPECT_EQ(stored[4].dump(), R"({"Key":"masterVolume","Value":-6.0206})");
    EXPECT_EQ(stored[5].dump(), R"({"Key":"effectsVolume","Value":-20.0})");
    EXPECT_EQ(stored[6].dump(), R"({"Key":"musicVolume","Value":-3.5})");

    Launch(Sliders::Present);
    // A slider holds a linear factor, 10 to the power of decibels / 20. So -6.0206 dB gives 0.5,
    // -20 dB gives 0.1 and -3.5 dB gives 0.66834.
    EXPECT_NEAR(Player().MasterSlider()->Value(), 0.5f, 1e-5f);
    EXPECT_NEAR(Player().EffectsSlider()->Value(), 0.1f, 1e-6f);
    EXPECT_NEAR(Player().MusicSlider()->Value(), 0.66834f, 1e-5f);
    // The sliders are checked straight after the launch, the mixer only once a frame has run. The
    // conversion to a factor and back costs some precision, hence the tolerance in place of the
    // exact stored number.
    Game().Frame();
    float decibels = 0;
    ASSERT_TRUE(rt::AudioMixer::GetFloat("Master", decibels));
    EXPECT_NEAR(decibels, -6.0206f, 1e-3f);
    ASSERT_TRUE(rt::AudioMixer::GetFloat("Effects", decibels));
    EXPECT_NEAR(decibels, -20.0f, 1e-3f);
    ASSERT_TRUE(rt::AudioMixer::GetFloat("Music", decibels));
    EXPECT_NEAR(decibels, -3.5f, 1e-3f);
}

TEST_F(SaveFileTest, MembersInAnotherOrderAndUnknownMembersLoadTheSame) {
    auto data = Parsed(kPlayedSave);
    nlohmann::ordered_json shuffled = nlohmann::ordered_json::object();
    // The members are added in the reverse of the order the game writes, after one it does not
    // know. The loader therefore has to go by name, not by position.
    shuffled["comment"] = "written by hand";
    shuffled["firstPlayed"] = data["firstPlayed"];
    shuffled["permanentUpgradeIDsPlayerOwns"] = data["permanentUpgradeIDsPlayerOwns"];
    shuffled["floatSaveData"] = data["floatSaveData"];
    shuffled["intSaveData"] = data["intSaveData"];
    auto& ints = shuffled["intSaveData"]["list"];
    // The entries inside both number tables are reversed as well, and an unknown key is appended.
    // The test expects the message of a complete load, so neither may count as a part that could
    // not be used.
    std::reverse(ints.begin(), ints.end());
    ints.push_back({{"Key", "unknownCounter"}, {"Value", 5}});
    auto& floats = shuffled["floatSaveData"]["list"];
    std::reverse(floats.begin(), floats.end());
    WriteSave(shuffled.dump(2));

    Launch();
    EXPECT_TRUE(log.Contains(rt::LogLevel::Information, "Game was succesfully loaded"));
    EXPECT_EQ(CaptureProgress(), PlayedProgress());
}

TEST_F(SaveFileTest, NegativeMoneyLoadsAsZero) {
    auto data = Parsed(kPlayedSave);
    // Entry 0 of the whole numbers is currentMoney. Negative money is brought up to 0 and the load
    // still counts as complete, whereas a negative totalGold or deaths is refused with a warning,
    // as OutOfRangeValues shows.
    data["intSaveData"]["list"][0]["Value"] = -3;
    WriteSave(data.dump());
    Launch();
    EXPECT_TRUE(log.Contains(rt::LogLevel::Information, "Game was succesfully loaded"));
    EXPECT_EQ(Player().CurrentMoney(), 0);
    EXPECT_EQ(Player().TotalGold(), 2215);
}

// The steps of applying a file, in order, each with the key it reads and a check of whether it was
// applied. A missing key keeps a new game's value at its step; every other step holds the file's.
struct ApplyStep {
    const char* key;
    // Called only after the launch. It can tell the two cases apart because the value in
    // kPlayedSave differs from a new game's for each of these keys.
    std::function<bool()> applied;
};

std::vector<ApplyStep> ApplySteps() {
    // The player is looked up at each call, not once here, because the list is built before the
    // launch that creates the player. A pointer taken now would be null or belong to a game that
    // has ended.
    const auto player = [] { return PlayerData::instance(); };
    // The volume steps look at the sliders, which start at 1 in these launches. A stored -3.5 dB
    // moves the music slider to about 0.668, so a value below 0.9 shows that it was applied.
    return {
        {"magnetSize", [] { return MagnetField::FieldSize == 40; }},
        {"shield_baseHitpoints", [] { return Shield::baseHitpoints == 3; }},
        {"currentMoney", [=] { return player()->CurrentMoney() == 437; }},
        {"numFuelUpgrades", [] { return FuelBar::CurrentNumFuelUpgrades == 2; }},
        {"leakingFuel", [] { return RocketBehaviour::LeakingFuel == 80.0f; }},
        {"fuelLevel", [] { return GameManager::StartFuel == 140.0f; }},
        {"refuelAmount", [] { return GameManager::RefuelPercent == 30.0f; }},
        {"headstartLength", [] { return GameManager::HeadstartLength == 600.0f; }},
        {"totalDistance", [=] { return player()->TotalDistance() == 5120; }},
        {"highestDistance", [=] { return player()->HighestDistance() == 988; }},
        {"deaths", [=] { return player()->Deaths() == 31; }},
        {"destroyedObjects", [=] { return player()->DestroyedObjects() == 702; }},
        {"totalGold", [=] { return player()->TotalGold() == 2215; }},
        {"masterVolume", [=] { return std::abs(player()->MasterSlider()->Value() - 0.5f) < 1e-5f; }},
        {"effectsVolume", [=] { return std::abs(player()->EffectsSlider()->Value() - 0.1f) < 1e-5f; }},
        {"musicVolume", [=] { return player()->MusicSlider()->Value() < 0.9f; }},
    };
}

// The parameter is an index into ApplySteps, so the same number picks the key to remove and the
// one step expected to fail.
class MissingKeyTest : public ProgressFixture, public testing::WithParamInterface<size_t> {};

// Matches a part of the text, so a test can ask for the place a warning names without repeating
// its whole wording. Lines at other levels are passed over even when they contain the part.
bool Warned(const rt::LogCapture& log, const std::string& part) {
    for (const auto& line : log.Lines())
        if (line.level == rt::LogLevel::Warning && line.text.find(part) != std::string::npos) return true;
    return false;
}

constexpr const char* kLoadedInPart = "Game was loaded in part: the values the file lacks are a new game's.";

TEST_P(MissingKeyTest, KeepsANewGamesValueForTheMissingKeyAndLoadsEveryOther) {
    const std::vector<ApplyStep> steps = ApplySteps();
    const size_t missing = GetParam();
    WriteSave(PlayedSaveWithout(steps[missing].key));
    const std::string before = ReadSave();

    // The sliders are needed here because three of the steps concern volumes, whose keys count as
    // missing only when there are sliders to set.
    Launch(Sliders::Present);

    EXPECT_TRUE(Warned(log, "/" + std::string(steps[missing].key) + ": missing"));
    EXPECT_TRUE(log.Contains(rt::LogLevel::Warning, kLoadedInPart));
    EXPECT_FALSE(log.Contains(rt::LogLevel::Error, "Game was not loaded!"));
    // The four owned upgrades of kPlayedSave still arrive, although a number is missing from one
    // of the tables before them in the file.
    EXPECT_EQ(Player().PermanentUpgradeIDsPlayerOwns().Count(), 4u);
    // Each step is checked in both directions: the missing key must not show the file's value, and
    // no other step may have been skipped because of it, whether it comes earlier or later.
    for (size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(steps[i].applied(), i != missing)
            << steps[i].key << " with " << steps[missing].key << " missing";
    EXPECT_FALSE(Player().FirstPlayed());
    EXPECT_EQ(ReadSave(), before) << "the file stays as it is until the next save keeps a copy";
}

// The range leaves out its upper end, so it runs indexes 0 to 15, one for each of the 16 steps. A
// step added to ApplySteps is tested as the missing one only when this bound grows with it.
INSTANTIATE_TEST_SUITE_P(EachKey, MissingKeyTest, testing::Range<size_t>(0, 16),
                         [](const testing::TestParamInfo<size_t>& info) {
                             return std::string(ApplySteps()[info.param].key);
                         });

TEST_F(SaveFileTest, WithoutSlidersTheVolumeKeysAreNotRead) {
    // The same file makes MissingKeyTest end in a partial load. Without sliders the load counts as
    // complete.
    WriteSave(PlayedSaveWithout("masterVolume"));
    Launch();
    EXPECT_TRUE(log.Contains(rt::LogLevel::Information, "Game was succesfully loaded"));
    EXPECT_EQ(CaptureProgress(), PlayedProgress());
}

// These files give the loader nothing to use: the text is not JSON, or its outermost value is not
// an object. Only the end of the type name is compared, because the inline namespace in nlohmann's
// names depends on the library's version and settings.
struct BrokenFile {
    const char* name;
    std::string text;
    std::string message;  // empty: any message
    const char* type;     // the end of the type name
};

void PrintTo(const BrokenFile& file, std::ostream* out) {
    *out << file.name;
}

// Fits changes that leave the save valid JSON with unique names in each object. Repeated names
// need PlayedSaveReplacing, since a parsed object holds one value for each name.
std::string PlayedSaveWith(const std::function<void(nlohmann::ordered_json&)>& change) {
    auto data = Parsed(kPlayedSave);
    change(data);
    return data.dump();
}

std::vector<BrokenFile> BrokenFiles() {
    const std::string played = kPlayedSave;
    const char* parseError = "::detail::parse_error";
    // The parse errors leave the message empty, so the tests do not depend on the parser's
    // wording. The array parses without trouble and is refused by the loader's own check, whose
    // message is compared in full.
    return {
        {"empty", "", "", parseError},
        {"truncated", played.substr(0, played.size() / 2), "", parseError},
        {"cut before the last brace", played.substr(0, played.size() - 1), "", parseError},
        {"not JSON", "skorrwind save v1", "", parseError},
        {"an array", "[1,2,3]", "A save file holds one JSON object, not array.", "std::invalid_argument"},
    };
}

// A file that lacks whole members, or holds only a few values (as one written by hand may), loads
// what it holds; the rest keeps a new game's values.
struct PartialFile {
    const char* name;
    std::string text;
    // It changes a state captured from a real new game, so it lists just what the file supplies
    // and needs no copy of the starting values.
    std::function<void(ProgressState&)> expected;  // from a new game's state
};

void PrintTo(const PartialFile& file, std::ostream* out) {
    *out << file.name;
}

// A new game's values with the int and float tables of kPlayedSave.
void PlayedTables(ProgressState& s) {
    // The whole played state is copied over, then the two members that lie outside the number
    // tables are put back. The boosters need no such care, being zero in both states.
    const ProgressState played = PlayedProgress();
    const auto owned = s.ownedUpgrades;
    const bool first = s.firstPlayed;
    s = played;
    s.ownedUpgrades = owned;
    s.firstPlayed = first;
}

std::vector<PartialFile> PartialFiles() {
    // The second case has all four members, but its tables are almost empty. It still counts as a
    // partial load, which shows that missing keys matter and not just missing members.
    return {
        {"only the money", R"({"intSaveData":{"list":[{"Key":"currentMoney","Value":500}]}})",
         [](ProgressState& s) { s.currentMoney = 500; }},
        {"only the money and the first-play flag",
         R"({"intSaveData":{"list":[{"Key":"currentMoney","Value":500}]},"floatSaveData":{"list":[]},)"
         R"("permanentUpgradeIDsPlayerOwns":{"list":[]},"firstPlayed":false})",
         [](ProgressState& s) {
             s.currentMoney = 500;
             s.firstPlayed = false;
         }},
        {"no first-played member", PlayedSaveWith([](auto& d) { d.erase("firstPlayed"); }),
         [](ProgressState& s) {
             // Only the flag is absent from this file, so everything else is the played state
             // while firstPlayed stays true, as in a new game.
             PlayedTables(s);
             s.ownedUpgrades = PlayedProgress().ownedUpgrades;
         }},
        {"no owned-upgrades member",
         PlayedSaveWith([](auto& d) { d.erase("permanentUpgradeIDsPlayerOwns"); }),
         [](ProgressState& s) {
             PlayedTables(s);
             s.firstPlayed = false;
         }},
        {"no whole-number member", PlayedSaveWith([](auto& d) { d.erase("intSaveData"); }),
         [](ProgressState& s) {
             // The floats are copied one by one, because PlayedTables would bring in the whole
             // numbers that this file lacks.
             const ProgressState played = PlayedProgress();
             s.leakingFuel = played.leakingFuel;
             s.fuelLevel = played.fuelLevel;
             s.refuelAmount = played.refuelAmount;
             s.headstartLength = played.headstartLength;
             s.ownedUpgrades = played.ownedUpgrades;
             s.firstPlayed = false;
         }},
    };
}

class PartialFileTest : public ProgressFixture, public testing::WithParamInterface<PartialFile> {};

TEST_P(PartialFileTest, LoadsWhatItHoldsAndKeepsANewGamesValuesForTheRest) {
    // The first launch finds no save and supplies the new game's state. The file is written only
    // afterwards, and the second launch loads it.
    Launch();
    ProgressState expected = CaptureProgress();
    GetParam().expected(expected);

    WriteSave(GetParam().text);
    Launch();

    EXPECT_EQ(CaptureProgress(), expected);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Warning, kLoadedInPart));
    EXPECT_TRUE(Warned(log, "skorrwind.save: /")) << "the log names what is missing";
    EXPECT_EQ(ReadSave(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, PartialFileTest, testing::ValuesIn(PartialFiles()),
                         [](const testing::TestParamInfo<PartialFile>& info) {
                             std::string name;
                             // GoogleTest accepts only ASCII letters, digits and underscores in
                             // these names, so "only the money" becomes "only_the_money". Names
                             // must still differ after the change. The cast is needed because
                             // std::isalnum is undefined for a negative char.
                             for (const char c : std::string(info.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// A value the file holds in a form the game cannot use (of the wrong kind, beyond its type, given
// twice, an owned level the game does not sell) is left out: that key keeps a new game's value with
// a warning naming its place, everything else loads, and the file stays for the next save to keep.
struct WrongValue {
    const char* name;
    std::string text;
    // Most changes put back one starting value. An empty function means the damage costs nothing:
    // the loaded state must equal the played one, and only the warning tells that something was
    // wrong.
    std::function<void(ProgressState&)> expected;  // from kPlayedSave's state
    std::string warning;                           // a part of the warning that names the place
};

void PrintTo(const WrongValue& c, std::ostream* out) {
    *out << c.name;
}

// Works on the raw text, so it can write what a parsed object would merge, such as one name twice.
// Only the first occurrence is replaced, and a text that does not occur throws, so a case cannot
// run on an unchanged save by accident.
std::string PlayedSaveReplacing(const std::string& from, const std::string& to) {
    std::string text = kPlayedSave;
    const size_t at = text.find(from);
    if (at == std::string::npos) throw std::invalid_argument("no " + from);
    return text.replace(at, from.size(), to);
}

std::vector<WrongValue> WrongValues() {
    using Owned = std::vector<std::pair<std::string, std::string>>;
    const Owned played = PlayedProgress().ownedUpgrades;
    // Replaces entry 0 of the owned upgrades. The given entries must end with a comma, since
    // fueltank_1 follows them. A second given entry lands at index 1, which is the place several
    // of the warnings below name.
    const auto ownedList = [](const std::string& entries) {
        return PlayedSaveReplacing(R"({"Key":"shield_1","Value":"SHIELD1"},)", entries);
    };
    // The two kinds of repetition resolve differently. A key repeated among a table's entries
    // keeps the first, so the money stays 437 and not 999999; a name repeated inside one object
    // takes the last, so deaths is 31 and not 5. The number 4294967296 is 2 to the power of 32,
    // whose low 32 bits are all zero: cutting it down would also give 0 money, so there the
    // warning is what tells a refusal from a silent cut.
    return {
        {"money as text", PlayedSaveWith([](auto& d) { d["intSaveData"]["list"][0]["Value"] = "lots"; }),
         [](ProgressState& s) { s.currentMoney = 0; }, "/intSaveData/list/0: Expected a whole number"},
        {"money beyond an int as a float",
         PlayedSaveWith([](auto& d) { d["intSaveData"]["list"][0]["Value"] = 3e9; }),
         [](ProgressState& s) { s.currentMoney = 0; }, "/intSaveData/list/0:"},
        {"an int beyond 32 bits",
         PlayedSaveWith([](auto& d) { d["intSaveData"]["list"][0]["Value"] = 4294967296LL; }),
         [](ProgressState& s) { s.currentMoney = 0; },
         "/intSaveData/list/0: The number 4294967296 does not fit"},
        {"a fraction in the whole numbers",
         PlayedSaveWith([](auto& d) { d["intSaveData"]["list"][2]["Value"] = 2.5; }),
         [](ProgressState& s) { s.magnetSize = 10; }, "/intSaveData/list/2:"},
        {"a float beyond its range",
         PlayedSaveWith([](auto& d) { d["floatSaveData"]["list"][1]["Value"] = 1e300; }),
         [](ProgressState& s) { s.fuelLevel = 100.0f; }, "/floatSaveData/list/1:"},
        {"first played as text", PlayedSaveWith([](auto& d) { d["firstPlayed"] = "yes"; }),
         [](ProgressState& s) { s.firstPlayed = true; }, "/firstPlayed: expected true or false"},
        {"first played as null", PlayedSaveWith([](auto& d) { d["firstPlayed"] = nullptr; }),
         [](ProgressState& s) { s.firstPlayed = true; }, "/firstPlayed: expected true or false"},
        {"a table that is a list",
         PlayedSaveWith([](auto& d) { d["floatSaveData"] = nlohmann::ordered_json::array(); }),
         [](ProgressState& s) {
             // When the whole table is unusable, its four values in ProgressState fall back
             // together. The volumes are in that table too, but this state does not carry them.
             s.leakingFuel = 100.0f;
             s.fuelLevel = 100.0f;
             s.refuelAmount = 10.0f;
             s.headstartLength = 400.0f;
         },
         "/floatSaveData: A table must be an object"},
        {"a list that is an object", PlayedSaveWith([](auto& d) {
             d["permanentUpgradeIDsPlayerOwns"]["list"] = nlohmann::ordered_json::object();
         }),
         [](ProgressState& s) { s.ownedUpgrades.clear(); },
         "/permanentUpgradeIDsPlayerOwns: A table's \"list\""},
        {"an owned upgrade that is a number",
         PlayedSaveWith([](auto& d) { d["permanentUpgradeIDsPlayerOwns"]["list"][1]["Value"] = 2; }),
         [](ProgressState& s) { s.ownedUpgrades.erase(s.ownedUpgrades.begin() + 1); },
         "/permanentUpgradeIDsPlayerOwns/list/1:"},
        {"money given twice in the table",
         PlayedSaveReplacing(R"({"Key":"currentMoney","Value":437},)",
                             R"({"Key":"currentMoney","Value":437},{"Key":"currentMoney","Value":999999},)"),
         [](ProgressState&) {}, "/intSaveData/list/1: the key of an earlier entry again"},
        {"a key given twice in one object",
         PlayedSaveReplacing(R"("firstPlayed":false)", R"("firstPlayed":true,"firstPlayed":false)"),
         [](ProgressState&) {}, "/firstPlayed: given twice in one object; the last is used"},
        {"a value given twice in one entry",
         PlayedSaveReplacing(R"({"Key":"deaths","Value":31})", R"({"Key":"deaths","Value":5,"Value":31})"),
         [](ProgressState&) {}, "/intSaveData/list/6/Value: given twice"},
        {"an id with a hidden character",
         ownedList(R"({"Key":"shield_1","Value":"SHIELD1"},{"Key":"shield_2\u0000","Value":"SHIELD2"},)"),
         [](ProgressState&) {},
         "/permanentUpgradeIDsPlayerOwns/list/1: \"shield_2\\u0000\" is not a permanent upgrade"},
        {"garbled and empty ids",
         ownedList(
             R"({"Key":"FUELTANKe999","Value":"FUELTANK1"},{"Key":"","Value":""},{"Key":"shield_1","Value":"SHIELD1"},)"),
         [](ProgressState&) {}, "/permanentUpgradeIDsPlayerOwns/list/1: \"\" is not a permanent upgrade"},
        {"a booster among the owned levels",
         ownedList(R"({"Key":"shield_1","Value":"SHIELD1"},{"Key":"booster_refuel","Value":"REFUEL1"},)"),
         [](ProgressState&) {}, "/permanentUpgradeIDsPlayerOwns/list/1: \"booster_refuel\" is not"},
        {"an owned level given twice",
         ownedList(R"({"Key":"shield_1","Value":"SHIELD1"},{"Key":"shield_1","Value":"SHIELD1"},)"),
         [](ProgressState&) {}, "/permanentUpgradeIDsPlayerOwns/list/1: the key of an earlier entry again"},
        {"an owned level standing for another", ownedList(R"({"Key":"shield_1","Value":"MAGNET5"},)"),
         [](ProgressState&) {},
         "/permanentUpgradeIDsPlayerOwns/list/0/Value: \"MAGNET5\" for shield_1; \"SHIELD1\" is used."},
    };
}

class WrongValueTest : public ProgressFixture, public testing::WithParamInterface<WrongValue> {};

TEST_P(WrongValueTest, KeepsANewGamesValueForItAndLoadsTheRest) {
    // The starting point is the played state, not a new game's as in PartialFileTest, because here
    // nearly everything in the file is usable.
    ProgressState expected = PlayedProgress();
    GetParam().expected(expected);
    WriteSave(GetParam().text);
    Launch();

    EXPECT_EQ(CaptureProgress(), expected);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Warning, kLoadedInPart));
    EXPECT_FALSE(log.Contains(rt::LogLevel::Error, "Game was not loaded!"));
    EXPECT_TRUE(Warned(log, "skorrwind.save: " + GetParam().warning)) << "the log names the place";
    // Loading alone leaves the damaged file as it is; only the save further down replaces it.
    EXPECT_EQ(ReadSave(), GetParam().text);

    SaveLoadService::SaveGame();
    // Opened in binary so that the copy is compared byte for byte with the text that was written.
    std::ifstream kept(DataDir() / "skorrwind.save.bad", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), GetParam().text)
        << "the next save keeps the file it could not use in full";
    // The save has written a complete file from the live values, so the second launch must reach
    // the same state without a partial load. The first launch loaded in part, so the message of a
    // complete load can only come from this one.
    Launch();
    EXPECT_EQ(CaptureProgress(), expected) << "what was loaded is saved";
    EXPECT_TRUE(log.Contains(rt::LogLevel::Information, "Game was succesfully loaded"));
}

INSTANTIATE_TEST_SUITE_P(Cases, WrongValueTest, testing::ValuesIn(WrongValues()),
                         [](const testing::TestParamInfo<WrongValue>& info) {
                             std::string name;
                             for (const char c : std::string(info.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// Entries by the hundred thousand, all but one level repeated or garbled, come back as the levels
// the game sells, once each, and are not written back.
TEST_F(SaveFileTest, AHugeOwnedTableComesBackAsTheLevelsItNames) {
    nlohmann::ordered_json data = Parsed(kPlayedSave);
    auto& list = data["permanentUpgradeIDsPlayerOwns"]["list"];
    list = nlohmann::ordered_json::array();
    // Odd indexes repeat magnet_1 and even ones hold ids that do not exist, 100000 of each. Only
    // the first magnet_1, at index 1, is kept, which leaves 199999 entries to report: 20 get a
    // warning of their own and the closing line counts the other 199979.
    for (int i = 0; i < 200000; ++i)
        list.push_back({{"Key", i % 2 ? "magnet_1" : "junk_" + std::to_string(i)}, {"Value", "MAGNET1"}});
    WriteSave(data.dump());
    Launch();
    EXPECT_EQ(Player().PermanentUpgradeIDsPlayerOwns().Count(), 1u);
    EXPECT_TRUE(Player().PermanentUpgradeIDsPlayerOwns().ContainsKey("magnet_1"));
    size_t entryWarnings = 0;
    // Counts the lines that name a single entry by its place. The closing line with the total does
    // not contain this path and so is not counted.
    for (const auto& line : log.Lines())
        entryWarnings += line.text.find("/permanentUpgradeIDsPlayerOwns/list/") != std::string::npos;
    EXPECT_EQ(entryWarnings, 20u) << "a few warnings, then a count";
    EXPECT_TRUE(Warned(log, "skorrwind.save: 199979 more entries were left out or mended."));
    // The save must write the one entry that was kept, not the list that was read.
    SaveLoadService::SaveGame();
    EXPECT_EQ(Parsed(ReadSave())["permanentUpgradeIDsPlayerOwns"].dump(),
              R"({"list":[{"Key":"magnet_1","Value":"MAGNET1"}]})");
}

// A volume the file holds beyond what its slider reaches comes back at the slider's nearest end,
// with the sliders and without them (then straight into the mixer), with a warning.
TEST_F(SaveFileTest, VolumesAreBroughtWithinWhatTheSlidersReach) {
    const std::string text = PlayedSaveWith([](auto& d) {
        // Both numbers still fit a float, whose largest value is about 3.4028e38. They therefore
        // pass the conversion, and it is the limit in decibels that catches them.
        d["floatSaveData"]["list"][4]["Value"] = 3.4e38;
        d["floatSaveData"]["list"][5]["Value"] = -1e30;
    });
    for (const Sliders sliders : {Sliders::Present, Sliders::None}) {
        // Written again for each round, so both kinds of launch start from the same stored
        // volumes.
        WriteSave(text);
        Launch(sliders);
        Game().Frame();
        // The starting 1 is none of the expected results, so a volume that GetFloat did not fill
        // in would fail the checks below.
        float master = 1, effects = 1, music = 1;
        rt::AudioMixer::GetFloat("Master", master);
        rt::AudioMixer::GetFloat("Effects", effects);
        rt::AudioMixer::GetFloat("Music", music);
        // The sliders run from 0.0001 to 1, which is -80 dB to 0 dB. The huge master volume ends
        // at the top and the very low effects volume at the floor, while the music, within the
        // limits, keeps its -3.5 dB.
        EXPECT_FLOAT_EQ(master, 0.0f);
        EXPECT_FLOAT_EQ(effects, rt::AudioMixer::kFloorDecibels);
        EXPECT_NEAR(music, -3.5f, 1e-4f);
        EXPECT_TRUE(
            Warned(log, "skorrwind.save: /floatSaveData/masterVolume: 3.4e+38 dB is outside [-80, 0]"));
        EXPECT_TRUE(Warned(log, "skorrwind.save: /floatSaveData/effectsVolume:"));
    }
}

// Values from the file index the fuel bar's segments, size the tank and the magnet, count hits,
// runs and coins: one outside what the game can reach (a new game's value up to the best upgrade)
// is not used; the key keeps a new game's value, with a warning that names the file and the
// value's place in it, and the file is kept for the next save to put beside it.
struct OutOfRange {
    const char* table;
    const char* key;
    // A double holds both whole numbers and floats, so one row type serves both tables. It
    // represents the ints used here exactly, 2147483647 included.
    double stored;
    // Reads the live value when called, which has to be after the launch.
    std::function<double()> live;
    double used;
};

void PrintTo(const OutOfRange& c, std::ostream* out) {
    *out << c.key << " " << c.stored;
}

std::vector<OutOfRange> OutOfRangeValues() {
    // Looked up at each call, since the rows are built before any game runs.
    const auto player = [] { return PlayerData::instance(); };
    const auto fuelUpgrades = [] { return double(FuelBar::CurrentNumFuelUpgrades); };
    const auto hitpoints = [] { return double(Shield::baseHitpoints); };
    const auto magnet = [] { return double(MagnetField::FieldSize); };
    const auto tank = [] { return double(GameManager::StartFuel); };
    const auto leak = [] { return double(RocketBehaviour::LeakingFuel); };
    const auto refuel = [] { return double(GameManager::RefuelPercent); };
    const auto headstart = [] { return double(GameManager::HeadstartLength); };
    // The numbers all fit their types, so it is the range check that refuses them and not the
    // conversion. Zero is refused for hit points, tank and refuel amount, whose new game's values
    // are 1, 100 and 10. The distances, deaths, destroyed objects and gold are tried only below
    // zero. For fuel upgrades 6 is too many, while the relaunch test above stores 4 and gets it
    // back.
    return {
        {"intSaveData", "numFuelUpgrades", 6, fuelUpgrades, 0},
        {"intSaveData", "numFuelUpgrades", 2147483647, fuelUpgrades, 0},
        {"intSaveData", "numFuelUpgrades", -1, fuelUpgrades, 0},
        {"intSaveData", "shield_baseHitpoints", 0, hitpoints, 1},
        {"intSaveData", "shield_baseHitpoints", 1000000, hitpoints, 1},
        {"intSaveData", "magnetSize", -10, magnet, 10},
        {"intSaveData", "magnetSize", 100000, magnet, 10},
        {"intSaveData", "totalDistance", -1, [=] { return double(player()->TotalDistance()); }, 0},
        {"intSaveData", "highestDistance", -7, [=] { return double(player()->HighestDistance()); }, 0},
        {"intSaveData", "deaths", -5, [=] { return double(player()->Deaths()); }, 0},
        {"intSaveData", "destroyedObjects", -2, [=] { return double(player()->DestroyedObjects()); }, 0},
        {"intSaveData", "totalGold", -9, [=] { return double(player()->TotalGold()); }, 0},
        {"floatSaveData", "fuelLevel", -50, tank, 100},
        {"floatSaveData", "fuelLevel", 0, tank, 100},
        {"floatSaveData", "fuelLevel", 1e30, tank, 100},
        {"floatSaveData", "leakingFuel", -1, leak, 100},
        {"floatSaveData", "leakingFuel", 1000, leak, 100},
        {"floatSaveData", "refuelAmount", 0, refuel, 10},
        {"floatSaveData", "refuelAmount", 500, refuel, 10},
        {"floatSaveData", "headstartLength", -400, headstart, 400},
        {"floatSaveData", "headstartLength", 1e7, headstart, 400},
    };
}

class OutOfRangeTest : public ProgressFixture, public testing::WithParamInterface<OutOfRange> {};

TEST_P(OutOfRangeTest, KeepsANewGamesValueWithAWarning) {
    const OutOfRange& c = GetParam();
    WriteSave(PlayedSaveWith([&](auto& d) {
        for (auto& entry : d[c.table]["list"])
            if (entry["Key"] == c.key) {
                // The cast writes 6 and not 6.0 into the table of whole numbers. The value then
                // has the right kind, and only its size is in question.
                if (std::string(c.table) == "intSaveData")
                    entry["Value"] = static_cast<long long>(c.stored);
                else
                    entry["Value"] = c.stored;
            }
    }));
    Launch();
    EXPECT_TRUE(log.Contains(rt::LogLevel::Warning, kLoadedInPart));
    EXPECT_DOUBLE_EQ(c.live(), c.used);
    bool warned = false;
    // A range warning names the value by table and key, as in /intSaveData/deaths, where warnings
    // about a value's form give its index in the list. The table and key of the row are therefore
    // enough to find it.
    for (const auto& line : log.Lines())
        warned |=
            line.level == rt::LogLevel::Warning &&
            line.text.find("skorrwind.save: /" + std::string(c.table) + "/" + c.key) != std::string::npos;
    EXPECT_TRUE(warned) << "a warning names the file and the value";
    EXPECT_EQ(Player().CurrentMoney(), 437) << "the rest of the file loads as it is";
}

INSTANTIATE_TEST_SUITE_P(Values, OutOfRangeTest, testing::ValuesIn(OutOfRangeValues()),
                         [](const testing::TestParamInfo<OutOfRange>& info) {
                             // Several rows share a key, so the row's index is added to keep the
                             // test names unique, as GoogleTest requires.
                             return std::string(info.param.key) + "_" + std::to_string(info.index);
                         });

// A slider value of 0 asks for minus infinity decibels, which has no JSON form; the mixer keeps a
// floor instead, and what is saved loads again.
TEST_F(SaveFileTest, ASliderAtZeroSavesTheMixersFloorAndLoadsAgain) {
    Launch(Sliders::Present);
    // The factor 0 would be 20 * log10(0), minus infinity. The mixer reports -80 dB instead, a
    // finite number that the save can hold.
    PlayerData::SetVolume("Master", 0.0f);
    float decibels = 0;
    ASSERT_TRUE(rt::AudioMixer::GetFloat("Master", decibels));
    EXPECT_FLOAT_EQ(decibels, -80.0f);
    SaveLoadService::SaveGame();
    EXPECT_TRUE(log.Contains(rt::LogLevel::Information, "Game was saved!"));
    EXPECT_EQ(Parsed(ReadSave())["floatSaveData"]["list"][4].dump(),
              R"({"Key":"masterVolume","Value":-80.0})");

    Launch(Sliders::Present);
    // The first launch had no file to load, so this message belongs to the second.
    EXPECT_TRUE(log.Contains(rt::LogLevel::Information, "Game was succesfully loaded"));
    // The way back gives 10 to the power of -80 / 20, which is 0.0001: the slider's lowest
    // position, not the 0 that was set.
    EXPECT_NEAR(Player().MasterSlider()->Value(), 0.0001f, 1e-6f);
}

// A scene without sliders opens first: the stored volumes go to the mixer directly, and the next
// save writes them back rather than the mixer's starting 0 dB.
TEST_F(SaveFileTest, WithoutSlidersTheStoredVolumesReachTheMixerAndTheNextSave) {
    WriteSave(kPlayedSave);
    Launch();
    Game().Frame();
    float master = 0, effects = 0, music = 0;
    rt::AudioMixer::GetFloat("Master", master);
    rt::AudioMixer::GetFloat("Effects", effects);
    rt::AudioMixer::GetFloat("Music", music);
    EXPECT_NEAR(master, -6.0206f, 1e-4f);
    EXPECT_NEAR(effects, -20.0f, 1e-4f);
    EXPECT_NEAR(music, -3.5f, 1e-4f);
    // No slider exists from which the volumes could be read, so the save depends on the stored
    // ones having reached the mixer. The written text must match the original digits, which shows
    // that this route loses no precision.
    SaveLoadService::SaveGame();
    const auto stored = Parsed(ReadSave())["floatSaveData"]["list"];
    EXPECT_EQ(stored[4].dump(), R"({"Key":"masterVolume","Value":-6.0206})");
    EXPECT_EQ(stored[6].dump(), R"({"Key":"musicVolume","Value":-3.5})");
}

// A file that loads only in part, or not at all, is kept beside the new one at the first save, so
// that the progress it holds is not lost; the log says where it is. Later saves leave it alone.
struct KeptFile {
    const char* name;
    std::string text;
};

void PrintTo(const KeptFile& file, std::ostream* out) {
    *out << file.name;
}

class KeptFileTest : public ProgressFixture, public testing::WithParamInterface<KeptFile> {};

TEST_P(KeptFileTest, TheOldFileIsKeptBeforeTheFirstSave) {
    WriteSave(GetParam().text);
    Launch();
    // The table mixes both outcomes: two of its files load in part and two not at all. Either one
    // must lead to the old file being kept.
    ASSERT_TRUE(log.Contains(rt::LogLevel::Error, "Game was not loaded!") ||
                log.Contains(rt::LogLevel::Warning, kLoadedInPart));
    const std::filesystem::path kept = DataDir() / "skorrwind.save.bad";
    EXPECT_FALSE(std::filesystem::exists(kept)) << "nothing happens before a save";

    SaveLoadService::SaveGame();
    // Asserted before the comparison because a stream on a file that cannot be opened yields no
    // characters, which alone would not show that the copy exists.
    ASSERT_TRUE(std::filesystem::exists(kept));
    std::ifstream in(kept, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), GetParam().text);
    bool told = false;
    // The path is part of a longer message, so it is searched for within the text of the warnings.
    for (const auto& line : log.Lines())
        told |= line.level == rt::LogLevel::Warning && line.text.find(kept.string()) != std::string::npos;
    EXPECT_TRUE(told) << "the log says where the old file is";
    EXPECT_TRUE(log.Contains(rt::LogLevel::Information, "Game was saved!"));
    // Parsed throws on incomplete or damaged JSON, so getting through it shows that the new file
    // is whole JSON.
    EXPECT_NO_THROW(Parsed(ReadSave())) << "the new save is whole";

    // By now the file on disk is the game's own complete save. Keeping that one too would
    // overwrite the only copy of the old progress.
    Player().SetCurrentMoney(5);
    SaveLoadService::SaveGame();
    std::ifstream again(kept, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(again), {}), GetParam().text)
        << "a later save does not replace the kept file";
}

INSTANTIATE_TEST_SUITE_P(
    Loads, KeptFileTest,
    testing::Values(KeptFile{"PartOfTheKeys", PlayedSaveWithout("deaths")},
                    KeptFile{"OnlyTheMoney",
                             R"({"intSaveData":{"list":[{"Key":"currentMoney","Value":500}]}})"},
                    KeptFile{"NotJson", "skorrwind save v1"}, KeptFile{"Empty", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart of KeptFileTest: when everything in the file was used, the save replaces it and
// leaves no copy.
TEST_F(SaveFileTest, AWholeLoadKeepsNoOldFile) {
    WriteSave(kPlayedSave);
    Launch();
    SaveLoadService::SaveGame();
    EXPECT_FALSE(std::filesystem::exists(DataDir() / "skorrwind.save.bad"));
}

class BrokenFileTest : public ProgressFixture, public testing::WithParamInterface<BrokenFile> {};

TEST_P(BrokenFileTest, IsLoggedAndIgnoredWithoutTouchingTheFile) {
    // This launch finds no file and records a new game's state, which the launch with the broken
    // file must reproduce in full.
    Launch();
    const ProgressState newGame = CaptureProgress();

    WriteSave(GetParam().text);
    Launch();

    // A refused load ends the log with four error lines: the message, the type name, a line that
    // starts with a qualified type, and the outcome. The size is asserted first because LastLines
    // returns fewer lines when the log is short.
    const auto last = LastLines(log, 4);
    ASSERT_EQ(last.size(), 4u);
    if (!GetParam().message.empty()) {
        EXPECT_EQ(last[0], "E|" + GetParam().message);
    }
    EXPECT_TRUE(EndsWith(last[1], GetParam().type)) << last[1];
    // Calling rfind with position 0 tries only the start of the text, so this asks whether the
    // line begins with either namespace. Both are allowed, as parse errors come from nlohmann and
    // the loader's own refusal from std.
    EXPECT_EQ(last[2].rfind("E|nlohmann::", 0) == 0 || last[2].rfind("E|std::", 0) == 0, true) << last[2];
    EXPECT_EQ(last[3], "E|Game was not loaded!");
    EXPECT_EQ(CaptureProgress(), newGame);
    EXPECT_EQ(ReadSave(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenFileTest, testing::ValuesIn(BrokenFiles()),
                         [](const testing::TestParamInfo<BrokenFile>& info) {
                             std::string name;
                             for (const char c : std::string(info.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST_F(SaveFileTest, AFileThatCannotBeReadIsLoggedAndIgnored) {
    // A directory in place of the save makes reading fail for any user, whereas taking away the
    // read permission would not stop a test run as root.
    std::filesystem::create_directory(SaveFile());
    Launch();
    const auto last = LastLines(log, 4);
    EXPECT_EQ(last[0], "E|Cannot read " + SaveFile().string() + ": Is a directory");
    EXPECT_EQ(last[1], "E|std::system_error");
    EXPECT_EQ(last[3], "E|Game was not loaded!");
    EXPECT_EQ(Player().CurrentMoney(), 0);
    // The failed load must not remove or replace what stands at the save's path.
    EXPECT_TRUE(std::filesystem::is_directory(SaveFile()));
}

// A save that fails at some point must leave the previous save exactly as it was.
struct FailingSave {
    const char* name;
    // Runs after the launch and just before the save, so the load of the previous save is not
    // disturbed by it.
    std::function<void(ProgressFixture&)> arrange;
};

class FailingSaveTest : public ProgressFixture, public testing::WithParamInterface<FailingSave> {};

void PrintTo(const FailingSave& save, std::ostream* out) {
    *out << save.name;
}

TEST_P(FailingSaveTest, LeavesThePreviousSaveIntact) {
    WriteSave(kPlayedSave);
    Launch();
    // The money changes from 437 to 1, so the old and the new save can be told apart both here and
    // in the hook below.
    Player().SetCurrentMoney(1);
    GetParam().arrange(*this);

    SaveLoadService::SaveGame();

    EXPECT_EQ(ReadSave(), kPlayedSave);
    // A failed save ends with two error lines, where a failed load has four: the exception with
    // its stack trace, then the outcome.
    const auto last = LastLines(log, 2);
    EXPECT_EQ(last[0].rfind("E|std::", 0), 0u) << last[0];
    EXPECT_NE(last[0].find("\n  at "), std::string::npos) << "a stack trace";
    EXPECT_EQ(last[1], "E|File was not saved!");
    EXPECT_FALSE(log.Contains(rt::LogLevel::Information, "Game was saved!"));
    // Asks for a regular file, not for mere existence, because in one case the test itself has put
    // a directory at that path.
    EXPECT_FALSE(std::filesystem::is_regular_file(WholeFile::TemporaryPath(SaveFile())));

    // Undoes both arrangements whichever case ran. Clearing a hook that was not set and removing a
    // path that does not exist do no harm.
    SaveLoadService::SetAfterTemporaryFileWritten({});
    std::filesystem::remove_all(WholeFile::TemporaryPath(SaveFile()));
    SaveLoadService::SaveGame();
    // With the obstacle gone, the same game can save again: the failure left nothing behind that
    // blocks it, and the changed money was still held live.
    EXPECT_EQ(Parsed(ReadSave())["intSaveData"]["list"][0]["Value"], 1) << "the next save goes through";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailingSaveTest,
    testing::Values(FailingSave{"TheTemporaryFileCannotBeCreated",
                                [](ProgressFixture& f) {
                                    // A directory already at the temporary path keeps a file from
                                    // being opened there, so this save fails before any new text
                                    // is written.
                                    std::filesystem::create_directory(WholeFile::TemporaryPath(f.SaveFile()));
                                }},
                    FailingSave{"AFailureAfterTheTemporaryFileIsWritten",
                                [](ProgressFixture&) {
                                    // The hook runs when the temporary file is complete but has
                                    // not yet taken the place of the save. Throwing there stops
                                    // the save between its two steps, the moment at which the old
                                    // file must still be whole.
                                    SaveLoadService::SetAfterTemporaryFileWritten(
                                        [](const std::filesystem::path& temporary) {
                                            // The whole new text is on disk beside the old save when the
                                            // failure strikes.
                                            std::ifstream in(temporary);
                                            const auto written = nlohmann::json::parse(in);
                                            if (written["intSaveData"]["list"][0]["Value"] != 1)
                                                throw std::logic_error(
                                                    "the temporary file is not the new save");
                                            throw std::runtime_error("power cut");
                                        });
                                }}),
    [](const testing::TestParamInfo<FailingSave>& info) { return std::string(info.param.name); });

TEST_F(SaveFileTest, ASaveIntoADirectoryThatDoesNotExistFailsWithoutCreatingAnything) {
    Launch();
    const std::filesystem::path missing = DataDir() / "gone";
    // The path changes only after the launch, so the game starts normally and just the save meets
    // the missing directory. The fixture sets its own path again for the next test.
    rt::Application::SetPersistentDataPath(missing);
    SaveLoadService::SaveGame();
    EXPECT_EQ(LastLines(log, 1)[0], "E|File was not saved!");
    // The directory itself must not have been made on the way to the failure.
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(SaveFileTest, DeletingRemovesTheFileAndReportsWhenThereIsNone) {
    // No game is launched: deleting needs only the data path, which the fixture has set already.
    WriteSave(kPlayedSave);
    SaveLoadService::DeleteSaveFile();
    EXPECT_FALSE(SaveExists());
    EXPECT_TRUE(log.Contains(rt::LogLevel::Information, "Save File deleted"));

    // Cleared so that the line count below covers the second delete alone, which must log one line
    // and no error.
    log.Clear();
    SaveLoadService::DeleteSaveFile();
    EXPECT_EQ(LastLines(log, 1)[0], "-|There is no file to delete");
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(SaveFileTest, ADeleteThatFailsIsLoggedAndLeavesTheFile) {
    // The directory is given a child because std::filesystem::remove refuses one that is not
    // empty; an empty one would simply be removed.
    std::filesystem::create_directories(SaveFile() / "inside");
    SaveLoadService::DeleteSaveFile();
    const auto last = LastLines(log, 4);
    ASSERT_EQ(last.size(), 4u);
    // Only the end of the name is compared, since standard libraries may place filesystem_error in
    // an inner namespace that shows in the printed name.
    EXPECT_TRUE(EndsWith(last[1], "filesystem_error")) << last[1];
    EXPECT_EQ(last[3], "E|Save file wasn't deleted");
    EXPECT_TRUE(std::filesystem::exists(SaveFile()));
}

}  // namespace
