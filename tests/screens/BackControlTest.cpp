/*
 * Sends one back press to a prepared screen and checks what it changed. Each case opens a scene,
 * clicks its way to a starting state, may drain the fuel, and then compares the scene, the visible
 * panels, the pause flag and the quit flag. All cases run through one test body, so covering
 * another screen takes only another BackCase.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "progress/ProgressFixture.hpp"
#include "run/GameManager.hpp"
#include "runtime/core/Application.hpp"
#include "runtime/data/SceneManager.hpp"
#include "runtime/ui/Button.hpp"
#include "screens/PauseMenu.hpp"

namespace {

// The back control (Escape, a phone's back button) on each screen of the game: it presses the
// screen's back or close button, pauses and resumes the run as its pause button does, and does
// nothing where a screen has neither.
struct BackCase {
    const char* name;
    const char* scene;
    float seconds;  // played before the clicks
    // Button paths, invoked in order. A later button may sit on a panel that an earlier one
    // opened, as DeleteSave does on the settings panel.
    std::vector<const char*> clicks;
    bool fuelRunsOut;
    std::vector<const char*> shown;
    std::vector<const char*> hidden;
    // The scene expected after the back press. Where it differs from `scene`, only the name is
    // compared, and `shown`, `hidden` and `paused` have no effect.
    const char* sceneAfter;
    bool paused;
};

// googletest finds this through the parameter's type and reports a failing case by its name;
// without it, the struct would be printed as raw bytes.
void PrintTo(const BackCase& c, std::ostream* out) {
    *out << c.name;
}

const char* const kScenes[] = {"Startscreen", "BoosterSelection", "RocketScene"};

class BackControlTest : public ProgressFixture, public testing::WithParamInterface<BackCase> {
  protected:
    // The scenes left for are small stand-ins, so that a test sees which one was loaded.
    void Open(const BackCase& c) {
        LaunchScene(c.scene);
        for (const char* scene : kScenes)
            if (std::string(scene) != c.scene)
                rt::SceneManager::Current().DefineScene(scene, R"({"objects": [{"name": "StandIn"}]})");
        Game().Seconds(c.seconds);
    }
};

TEST_P(BackControlTest, PressesTheScreensBackButtonOrThePauseButton) {
    const BackCase& c = GetParam();
    Open(c);
    for (const char* button : c.clicks) {
        // Invoking the event runs the button's listeners without a pointer, so the result does not
        // depend on where the button sits or what covers it. The frames after it let a panel
        // change settle before the next click.
        Game().Get<rt::Button>(button).onClick.Invoke();
        Game().Frames(3);
    }
    if (c.fuelRunsOut) {
        GameManager::instance()->SetCurrentFuel(0.0f);
        Game().Frames(3);
        // If the run has not ended, the back press would be tested against a running game, so the
        // case stops here.
        ASSERT_TRUE(GameManager::instance()->IsGameOver());
    }
    rt::Application::NotifyBack();
    Game().Frames(3);
    EXPECT_EQ(Game().engine().CurrentSceneName(), c.sceneAfter);
    if (std::string(c.sceneAfter) != c.scene) return;
    // A panel counts as shown only if its parents are active too.
    for (const char* path : c.shown)
        EXPECT_TRUE(Game().Get(path).ActiveInHierarchy()) << path;
    for (const char* path : c.hidden)
        EXPECT_FALSE(Game().Get(path).ActiveInHierarchy()) << path;
    EXPECT_EQ(PauseMenu::isPaused, c.paused);
    // Back must not end the program, not even on the main panel, where there is nothing to go back
    // to.
    EXPECT_FALSE(rt::Application::IsQuitting());
}

// One back press undoes one step. In the delete case, Settings and then DeleteSave are clicked;
// back closes only the question, so the settings panel must still be up and the main panel still
// hidden.
INSTANTIATE_TEST_SUITE_P(
    Cases, BackControlTest,
    testing::Values(
        BackCase{"TheWorkshopGoesBackToTheMainPanel",
                 "Startscreen",
                 0.0f,
                 {"UI/Main/Workshop"},
                 false,
                 {"UI/Main"},
                 {"UI/Workshop"},
                 "Startscreen",
                 false},
        BackCase{"TheStatisticsGoBackToTheMainPanel",
                 "Startscreen",
                 0.0f,
                 {"UI/Main/Stats"},
                 false,
                 {"UI/Main"},
                 {"UI/Statistics"},
                 "Startscreen",
                 false},
        BackCase{"TheDeleteQuestionClosesAloneAndKeepsTheSave",
                 "Startscreen",
                 0.0f,
                 {"UI/Main/Settings", "UI/Settings/DeleteSave"},
                 false,
                 {"UI/Settings"},
                 {"UI/ConfirmDelete", "UI/Main"},
                 "Startscreen",
                 false},
        BackCase{
            "TheMainPanelHasNoBack", "Startscreen", 0.0f, {}, false, {"UI/Main"}, {}, "Startscreen", false},
        BackCase{"ATutorialPageHasNoBack",
                 "Startscreen",
                 0.0f,
                 {"UI/Main/Play"},
                 false,
                 {"UI/Tutorial1"},
                 {},
                 "Startscreen",
                 false},
        BackCase{"TheBoosterSelectionGoesBackToTheStartScreen",
                 "BoosterSelection",
                 0.0f,
                 {},
                 false,
                 {},
                 {},
                 "Startscreen",
                 false},
        BackCase{"TheRunPauses", "RocketScene", 3.5f, {}, false, {"HUD/PausePanel"}, {}, "RocketScene", true},
        BackCase{"TheCountdownPausesAsWithThePauseButton",
                 "RocketScene",
                 1.0f,
                 {},
                 false,
                 {"HUD/PausePanel"},
                 {},
                 "RocketScene",
                 true},
        BackCase{"ThePausedRunResumes",
                 "RocketScene",
                 3.5f,
                 {"HUD/Hud/Pause"},
                 false,
                 {},
                 {"HUD/PausePanel"},
                 "RocketScene",
                 false},
        BackCase{"TheGameOverPanelHasNoBack",
                 "RocketScene",
                 3.5f,
                 {},
                 true,
                 {"HUD/GameOverPanel"},
                 {"HUD/PausePanel"},
                 "RocketScene",
                 false}),
    [](const testing::TestParamInfo<BackCase>& info) { return std::string(info.param.name); });

}  // namespace
