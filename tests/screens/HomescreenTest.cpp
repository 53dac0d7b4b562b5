#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progress/ProgressFixture.hpp"
#include "progress/SaveLoadService.hpp"
#include "progress/UpgradeCatalog.hpp"
#include "runtime/core/Application.hpp"
#include "runtime/core/Time.hpp"
#include "runtime/input/EventSystem.hpp"
#include "runtime/input/InputScript.hpp"
#include "screens/Homescreen.hpp"

namespace {

// The game's start screen, opened as the first scene of a new game. The scenes it leaves for are
// small stand-ins, so that a test sees which one was loaded without building a whole run.
class HomescreenTest : public ProgressFixture {
  protected:
    // The flag is static and outlives the scene. A test that stopped between setting it and
    // loading the start scene would otherwise make a later test open on the workshop instead of
    // the main panel.
    void TearDown() override { Homescreen::SetOpenWorkshop(false); }

    void Open() {
        LaunchScene("Startscreen");
        DefineStandIn("RocketScene");
        DefineStandIn("BoosterSelection");
    }
    // Defining a scene under a name already in use replaces it. The three string pieces join to
    // one object named after the scene: "RocketScene" gives {"objects": [{"name":
    // "InRocketScene"}]}.
    void DefineStandIn(const std::string& scene) {
        rt::SceneManager::Current().DefineScene(scene, R"({"objects": [{"name": "In)" + scene + R"("}]})");
    }
    Homescreen& Home() { return Game().Get<Homescreen>("Homescreen"); }
    bool Shown(const std::string& path) { return Game().Get(path).ActiveSelf(); }
    rt::Slider& LoadingBar() { return Game().Get<rt::Slider>("UI/Loading/Bar"); }
    bool PlayInteractive() { return Game().Get<rt::Button>("UI/Main/Play").Interactable(); }
    // Raises the click event without looking at Interactable, so a disabled button has to be
    // checked through Interactable and not by pressing it.
    void Press(const std::string& button) { Game().Get<rt::Button>(button).onClick.Invoke(); }
    std::string Scene() { return Game().engine().CurrentSceneName(); }
};

TEST_F(HomescreenTest, TheWorkshopFlagOpensTheWorkshopOnceThenTheMainPanelAgain) {
    Open();
    EXPECT_TRUE(Shown("UI/Main"));
    EXPECT_FALSE(Shown("UI/Workshop"));

    // Set before the load, because the screen reads the flag as its scene opens.
    Homescreen::SetOpenWorkshop(true);
    Game().LoadSceneFile("Startscreen");
    EXPECT_FALSE(Shown("UI/Main"));
    EXPECT_TRUE(Shown("UI/Workshop"));
    // Opening the workshop uses the flag up; if it stayed set, the load below would show the
    // workshop again.
    EXPECT_FALSE(Homescreen::OpenWorkshop());

    Game().LoadSceneFile("Startscreen");
    EXPECT_TRUE(Shown("UI/Main"));
    EXPECT_FALSE(Shown("UI/Workshop"));
}

TEST_F(HomescreenTest, ANewPlayerSeesTheTutorialPagesAndTheirLastButtonStartsTheRun) {
    Open();
    ASSERT_TRUE(Player().FirstPlayed());
    Press("UI/Main/Play");
    EXPECT_TRUE(Shown("UI/Tutorial1"));
    EXPECT_FALSE(rt::SceneManager::Current().IsLoading()) << "no scene is loaded for the tutorial";

    // Pages 1 to 4 each hide themselves and show the next: the press on page 4 brings up
    // Tutorial5. The fifth page has no successor, so its button is pressed after the loop.
    for (int page = 1; page < 5; ++page) {
        Press("UI/Tutorial" + std::to_string(page) + "/Next");
        EXPECT_FALSE(Shown("UI/Tutorial" + std::to_string(page)));
        EXPECT_TRUE(Shown("UI/Tutorial" + std::to_string(page + 1)));
    }
    Press("UI/Tutorial5/Next");
    // The flag is cleared by the press itself, before any frame runs and while the run scene is
    // still loading.
    EXPECT_FALSE(Player().FirstPlayed());
    EXPECT_TRUE(Shown("UI/Loading"));
    Game().Frames(3);
    EXPECT_EQ(Scene(), "RocketScene");

    Game().LoadSceneFile("Startscreen");
    DefineStandIn("BoosterSelection");
    Press("UI/Main/Play");
    EXPECT_FALSE(Shown("UI/Tutorial1")) << "the tutorial is shown until the first run only";
    Game().Frames(3);
    EXPECT_EQ(Scene(), "BoosterSelection");
}

TEST_F(HomescreenTest, LoadingShowsTheOverlayAndDisablesTheButtonsUntilTheSceneIsReplaced) {
    Open();
    // Without this, Play would open the tutorial and load nothing.
    Player().SetFirstPlayed(false);
    Press("UI/Main/Play");
    EXPECT_TRUE(Shown("UI/Loading"));
    for (const char* button :
         {"UI/Main/Play", "UI/Main/Workshop", "UI/Main/Settings", "UI/Main/Stats", "UI/Main/Quit"})
        EXPECT_FALSE(Game().Get<rt::Button>(button).Interactable()) << button;
    // After one frame the old scene still stands under the overlay; the exchange comes within the
    // two frames that follow.
    Game().Frame();
    EXPECT_EQ(Scene(), "Startscreen");
    EXPECT_TRUE(Shown("UI/Loading"));
    Game().Frames(2);
    EXPECT_EQ(Scene(), "BoosterSelection");
    // The history shows that the load opened its scene once and nothing in between.
    EXPECT_EQ(Game().engine().OpenedScenes(), (std::vector<std::string>{"Startscreen", "BoosterSelection"}));
}

// A bar that outlives the scene shows every value the routine gives it.
TEST_F(HomescreenTest, TheBarIsFullOnceTheSceneIsReadyToReplaceTheOldOne) {
    Open();
    // The screen's own bar goes away with its scene, so reading it after the exchange would not
    // work. This one is kept across scenes and can be read on every frame.
    rt::GameObject& keeper = Game().engine().CreateObject("Keeper");
    keeper.SetKeepAcrossScenes(true);
    rt::Slider& bar = keeper.AddComponent<rt::Slider>();
    Home().StartRoutine(Homescreen::LoadScreenCoroutine("BoosterSelection", &bar));
    // The first value is read before any frame, so the list holds four: one from the start of the
    // routine and one after each of three frames.
    std::vector<float> values = {bar.Value()};
    for (int frame = 0; frame < 3; ++frame) {
        Game().Frame();
        values.push_back(bar.Value());
    }
    // Empty at the start and after the first frame, full after the second, and still full after
    // the third, when the new scene is in place.
    EXPECT_EQ(values, (std::vector<float>{0.0f, 0.0f, 1.0f, 1.0f}));
    EXPECT_EQ(Scene(), "BoosterSelection");
}

TEST_F(HomescreenTest, LoadingFromAPausedGameSetsTheTimeScaleBackAtOnce) {
    Open();
    rt::Time::SetTimeScale(0.0f);
    Home().StartGame();
    // No frame runs between the call and this check, so the reset has to happen within StartGame.
    // Left at 0, the scale would carry over into the next scene.
    EXPECT_FLOAT_EQ(rt::Time::TimeScale(), 1.0f);
}

TEST_F(HomescreenTest, ALoadThatIsDoneAtTheFirstCheckLeavesTheBarAloneAndTheScreenUsable) {
    Open();
    Player().SetFirstPlayed(false);
    // An arbitrary value that is neither empty nor full, so that any write to the bar would show.
    LoadingBar().SetValue(0.3f);
    // A load already under way answers a second request with an operation that is done at once.
    rt::SceneManager::Current().LoadSceneAsync("RocketScene");
    Press("UI/Main/Play");
    EXPECT_FLOAT_EQ(LoadingBar().Value(), 0.3f);
    EXPECT_FALSE(Shown("UI/Loading"));
    EXPECT_TRUE(PlayInteractive());
}

TEST_F(HomescreenTest, ASceneThatCannotBeLoadedIsLoggedAndTheStartScreenStaysUsable) {
    Open();
    Player().SetFirstPlayed(false);
    rt::SceneManager::Current().DefineScene("BoosterSelection", "{ not a scene");
    Press("UI/Main/Play");
    Game().Frames(3);
    EXPECT_EQ(Scene(), "Startscreen");
    EXPECT_FALSE(Shown("UI/Loading"));
    EXPECT_TRUE(PlayInteractive());
    // Fatal on purpose: back() on an empty list is undefined behaviour.
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().back().level, rt::LogLevel::Error);
    EXPECT_NE(log.Lines().back().text.find("BoosterSelection"), std::string::npos);
}

TEST_F(HomescreenTest, TheBarAddsTheReportedProgressEachFrame) {
    // The rows fit one rule: reported / 0.9, held between 0 and 1, is added to progress and the
    // sum is capped at 1. So 0.45 adds 0.5, 0.8 with 0.9 gives 1.8 and ends at 1, and -0.5 adds
    // nothing, leaving 0.3.
    struct Step {
        float progress, reported, next;
    };
    for (const Step& s : std::vector<Step>{{0.0f, 0.45f, 0.5f},
                                           {0.5f, 0.45f, 1.0f},
                                           {0.0f, 0.9f, 1.0f},
                                           {0.0f, 1.0f, 1.0f},
                                           {0.2f, 0.0f, 0.2f},
                                           {0.8f, 0.9f, 1.0f},
                                           {0.3f, -0.5f, 0.3f}})
        EXPECT_FLOAT_EQ(Homescreen::AccumulatedProgress(s.progress, s.reported), s.next)
            << s.progress << " + " << s.reported;
}

TEST_F(HomescreenTest, QuittingSavesAndDeletingTheSaveLeavesNoFile) {
    Open();
    Player().SetCurrentMoney(40);
    Press("UI/Main/Quit");
    EXPECT_TRUE(rt::Application::IsQuitting());
    EXPECT_EQ(log.Count("Quet"), 1);
    ASSERT_TRUE(SaveExists());

    // Starts a fresh game, so the 40 coins can only come from the file the quit wrote.
    Open();
    EXPECT_EQ(Player().CurrentMoney(), 40);
    Press("UI/Main/Settings");
    Press("UI/Settings/DeleteSave");
    EXPECT_TRUE(Shown("UI/ConfirmDelete")) << "deleting asks first";
    EXPECT_TRUE(SaveExists());
    Press("UI/ConfirmDelete/Panel/Keep");
    EXPECT_FALSE(Shown("UI/ConfirmDelete"));
    EXPECT_FALSE(rt::Application::IsQuitting());

    Press("UI/Settings/DeleteSave");
    Press("UI/ConfirmDelete/Panel/Delete");
    EXPECT_TRUE(rt::Application::IsQuitting());
    // Quitting normally saves, as the first half shows, so the missing file also proves that this
    // quit wrote nothing back.
    EXPECT_FALSE(SaveExists());
}

// The restart hook is a plain function pointer and can carry no state, so the count lives outside
// the test and is set to 0 before use.
int startsAgain = 0;
void CountStartAgain() {
    ++startsAgain;
}

// A page in a browser cannot close: the start screen has no quit button there, and deleting the
// save starts the game again as a new one, writing nothing as it quits on the way.
TEST_F(HomescreenTest, WhereTheGameCannotCloseDeletingTheSaveStartsANewGameWithoutAQuitButton) {
    Open();
    Player().SetCurrentMoney(40);
    SaveLoadService::SaveGame();
    rt::Application::SetRestartInsteadOfClosing(&CountStartAgain);
    startsAgain = 0;
    // Loaded again with the hook in place, because the screen decides whether to show its quit
    // button while it starts.
    Game().LoadSceneFile("Startscreen");
    Game().Frame();
    EXPECT_FALSE(Shown("UI/Main/Quit"));
    EXPECT_TRUE(Shown("UI/Main/Settings"));

    Press("UI/Main/Settings");
    Press("UI/Settings/DeleteSave");
    Press("UI/ConfirmDelete/Panel/Delete");
    EXPECT_EQ(startsAgain, 1);
    EXPECT_FALSE(rt::Application::IsQuitting());
    EXPECT_FALSE(SaveExists());
    // The page going as it loads again is heard as the game quitting.
    rt::Application::Quit();
    EXPECT_FALSE(SaveExists()) << "the deleted progress is not written again";
    const long frames = rt::Time::FrameCount();
    Game().Frames(2);
    EXPECT_EQ(rt::Time::FrameCount(), frames + 2) << "the game goes on until the page loads again";
}

// The shipped demo: with 500 coins and the tutorial behind them, the player buys two levels in the
// workshop, looks at the settings and quits with the quit button.
TEST_F(HomescreenTest, TheHomeDemoBuysTwoLevelsAndEndsWithASave) {
    Open();
    Player().SetCurrentMoney(500);
    Player().SetFirstPlayed(false);
    // Written to the save because the next Open starts over and would lose values held only in
    // memory.
    SaveLoadService::SaveGame();
    Open();
    Game().engine().GetSystem<rt::EventSystem>().Play(
        rt::InputScript::Load(std::string(SKORRWIND_ASSET_DIR) + "/input/home-demo.json"));
    // The limit of 600 frames turns a script that does not reach the quit button into a failed
    // assertion instead of an endless loop.
    for (int frame = 0; frame < 600 && !rt::Application::IsQuitting(); ++frame)
        Game().Frame();
    ASSERT_TRUE(rt::Application::IsQuitting());

    Open();
    // Prices come from the catalogue, so a new price does not break the check while 500 coins
    // still pay for both levels.
    const int prices = UpgradeCatalog::Game().Find("fueltank_1")->Price() +
                       UpgradeCatalog::Game().Find("fueltank_2")->Price();
    EXPECT_EQ(Player().CurrentMoney(), 500 - prices);
    // Comparing vectors also compares order: level one has to be recorded before level two.
    const std::vector<std::pair<std::string, std::string>> owned = {{"fueltank_1", "FUELTANK1"},
                                                                    {"fueltank_2", "FUELTANK2"}};
    EXPECT_EQ(CaptureProgress().ownedUpgrades, owned);
}

}  // namespace
