/*
 * Runs the shipped scenes with the player data object taken out and checks that their screens
 * still work. Each case in the table at the end names a scene, the buttons to click in order, the
 * label texts expected afterwards and the button that leaves. The test body opens the edited
 * scene, clicks through, compares labels and purchases, and only then leaves, either for another
 * scene or by quitting. The scenes not under test are replaced by small definitions before the
 * first click.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "TestFiles.hpp"
#include "progress/ProgressFixture.hpp"
#include "progress/ShopItem.hpp"
#include "runtime/core/Application.hpp"
#include "runtime/data/SceneLoader.hpp"
#include "runtime/data/SceneManager.hpp"
#include "runtime/ui/Button.hpp"
#include "runtime/ui/Text.hpp"

namespace {

// A shipped scene opened without its player data (a scene under construction, opened on its own):
// its screens show no coins and no figures, refuse every purchase, and every control still works,
// up to the one that leaves the scene.
struct NoPlayerCase {
    // Also the test's suffix, so it must be unique in the table and made of letters, digits and
    // underscores.
    const char* name;
    const char* scene;
    // How long the game runs before the first click; the longer run cases wait 3.5 seconds, the
    // menu cases not at all.
    float secondsBeforeClicks;
    // Paths of buttons, clicked in this order; a later one may rely on the panel an earlier one
    // opened.
    std::vector<const char*> clicks;
    // Label paths with the text each must show once all clicks are done. Left empty, no label is
    // checked.
    std::vector<std::pair<const char*, const char*>> texts;
    // The control that leaves the scene, and the scene it leads to (empty: the game quits).
    const char* leave;
    const char* sceneAfter;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const NoPlayerCase& c, std::ostream* out) {
    *out << c.name;
}

// Must hold every scene that a case opens or leaves for, since Open() takes its replacements from
// here.
const char* const kScenes[] = {"Startscreen", "BoosterSelection", "RocketScene"};

// Returns the scene file's JSON without the entries of "objects" whose prefab is "player_data".
// Only that top-level list is searched, and an entry with no "prefab" key reads as "" and stays.
std::string WithoutPlayerData(const std::string& scene) {
    nlohmann::json data = nlohmann::json::parse(FileText(rt::SceneLoader::ScenePath(scene)));
    nlohmann::json& objects = data["objects"];
    // erase() returns the entry after the removed one, so the iterator advances by one only when
    // nothing was erased; stepping on in both cases would skip an entry.
    for (auto it = objects.begin(); it != objects.end();)
        it = it->value("prefab", "") == "player_data" ? objects.erase(it) : it + 1;
    return data.dump();
}

class WithoutPlayerDataTest : public ProgressFixture, public testing::WithParamInterface<NoPlayerCase> {
  protected:
    // The scenes left for are small stand-ins (all but the one opened), which bring no player data.
    void Open(const NoPlayerCase& c) {
        // The scene under test launches from the edited text. When a case leaves for the scene it
        // opened, as RunBoostersPauseAndRestart does, that scene is not replaced below.
        LaunchScene(c.scene, WithoutPlayerData(c.scene));
        for (const char* scene : kScenes)
            if (std::string(scene) != c.scene)
                rt::SceneManager::Current().DefineScene(scene, R"({"objects": [{"name": "StandIn"}]})");
        Game().Frames(3);
    }
    void Click(const std::string& button) {
        SCOPED_TRACE(button);
        // Runs the button's listeners directly, with no ray cast from a screen point, so a
        // "Locked" button's handler is exercised too.
        Game().Get<rt::Button>(button).onClick.Invoke();
        // Gives the click's effects three frames to show before the next click or check.
        Game().Frames(3);
    }
};

TEST_P(WithoutPlayerDataTest, TheScreensShowNothingHeldAndEveryControlCarriesOn) {
    const NoPlayerCase& c = GetParam();
    Open(c);
    // Counted before the clicks and compared afterwards, so that entries already in the list do
    // not matter.
    const size_t purchasesBefore = ShopItem::PurchasesThisSession().size();
    // Without this check a scene that still brought player data could pass for the wrong reason.
    ASSERT_EQ(PlayerData::instance(), nullptr);
    Game().Seconds(c.secondsBeforeClicks);
    // Marked, so that a label the screens leave alone shows.
    for (const auto& [path, text] : c.texts)
        Game().Get<rt::Text>(path).SetText("?");
    for (const char* button : c.clicks)
        Click(button);
    // No click may have created the player data on the way.
    EXPECT_EQ(PlayerData::instance(), nullptr);
    EXPECT_EQ(ShopItem::PurchasesThisSession().size(), purchasesBefore)
        << "nothing can be bought without coins";
    for (const auto& [path, text] : c.texts)
        EXPECT_EQ(Game().Get<rt::Text>(path).GetText(), text) << path;

    // Leaving comes after the label checks, because the labels belong to the scene that is about
    // to go.
    Click(c.leave);
    Game().Seconds(1.0f);
    // An empty name, as in SettingsAndQuit, expects the game to be quitting with no save written;
    // otherwise the current scene's name must match, for example "RocketScene" after the last
    // tutorial page.
    if (std::string(c.sceneAfter).empty()) {
        EXPECT_TRUE(rt::Application::IsQuitting());
        EXPECT_FALSE(SaveExists()) << "without player data there is nothing to save";
    } else {
        EXPECT_EQ(Game().engine().CurrentSceneName(), c.sceneAfter);
    }
}

// Two cases start from the start scene, two from the booster selection and four from the run.
// Pause is clicked a second time in RunBoostersPauseAndRestart because Resume comes before it and
// Restart sits on the pause panel.
INSTANTIATE_TEST_SUITE_P(
    Cases, WithoutPlayerDataTest,
    testing::Values(
        NoPlayerCase{"WorkshopStatisticsAndTutorial",
                     "Startscreen",
                     0.0f,
                     {"UI/Main/Workshop", "UI/Workshop/Rows/FuelTank/Level1/Buy",
                      "UI/Workshop/Rows/Hull/Level2/Buy", "UI/Workshop/Rows/Magnet/Level1/Locked",
                      "UI/Workshop/Back", "UI/Main/Stats", "UI/Statistics/Back", "UI/Main/Play",
                      "UI/Tutorial1/Next", "UI/Tutorial2/Next", "UI/Tutorial3/Next", "UI/Tutorial4/Next"},
                     {{"UI/Statistics/Total/Value", "0 KM"},
                      {"UI/Statistics/Highest/Value", "0 KM"},
                      {"UI/Statistics/Runs/Value", "0"},
                      {"UI/Statistics/Gold/Value", "0"},
                      {"UI/Statistics/Destroyed/Value", "0"}},
                     "UI/Tutorial5/Next",
                     "RocketScene"},
        NoPlayerCase{
            "SettingsAndQuit",
            "Startscreen",
            0.0f,
            {"UI/Main/Settings", "UI/Settings/DeleteSave", "UI/ConfirmDelete/Panel/Keep", "UI/Settings/Back"},
            {},
            "UI/Main/Quit",
            ""},
        NoPlayerCase{"BoosterPurchasesAndStart",
                     "BoosterSelection",
                     0.0f,
                     {"UI/Boosters/Refuel/Entry/Buy", "UI/Boosters/Shield/Entry/Buy",
                      "UI/Boosters/Headstart/Entry/Locked", "UI/Boosters/Reset"},
                     {{"UI/Boosters/Coins/Amount", "0"}},
                     "UI/Boosters/Start",
                     "RocketScene"},
        NoPlayerCase{"BoosterSelectionLeftForTheMenu",
                     "BoosterSelection",
                     0.0f,
                     {"UI/Boosters/Headstart/Entry/Buy"},
                     {},
                     "UI/Boosters/Back",
                     "Startscreen"},
        NoPlayerCase{"RunBoostersPauseAndRestart",
                     "RocketScene",
                     3.5f,
                     {"HUD/Hud/Boosters/Slot1/Buttons/REFUEL", "HUD/Hud/Boosters/Slot2/Buttons/HEADSTART",
                      "HUD/Hud/Pause", "HUD/PausePanel/Panel/Resume", "HUD/Hud/Pause"},
                     {},
                     "HUD/PausePanel/Panel/Restart",
                     "RocketScene"},
        NoPlayerCase{"RunLeftForTheMenu",
                     "RocketScene",
                     1.0f,
                     {"HUD/Hud/Pause"},
                     {},
                     "HUD/PausePanel/Panel/Menu",
                     "Startscreen"},
        NoPlayerCase{"RunGivenUpAndPlayedAgain",
                     "RocketScene",
                     3.5f,
                     {"HUD/Hud/Pause", "HUD/PausePanel/Panel/GiveUp"},
                     {},
                     "HUD/GameOverPanel/Panel/Again",
                     "BoosterSelection"},
        NoPlayerCase{"RunQuit", "RocketScene", 3.5f, {"HUD/Hud/Pause"}, {}, "HUD/PausePanel/Panel/Quit", ""}),
    [](const testing::TestParamInfo<NoPlayerCase>& info) { return std::string(info.param.name); });

}  // namespace
