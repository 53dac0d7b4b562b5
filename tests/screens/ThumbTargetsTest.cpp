/*
 * Checks that controls are large enough for a thumb and that nothing drawn over them takes their
 * presses. The parameterised test measures the hit area of each selectable found in a scene, apart
 * from a short list of bars that must refuse presses. The reach tests then show panels and cast
 * rays at the controls shown there, expecting each ray to come back with the control's own object.
 * Both work in canvas units and find controls by their path from the scene's root.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progress/ProgressFixture.hpp"
#include "runtime/core/Engine.hpp"
#include "runtime/ui/Canvas.hpp"
#include "runtime/ui/Graphic.hpp"
#include "runtime/ui/RectTransform.hpp"
#include "runtime/ui/Selectable.hpp"
#include "runtime/ui/UiSystem.hpp"

namespace {

// 1080 reference units span a phone's width of about 6.4 cm: 150 of them are about 9 mm, the least
// a thumb presses surely.
constexpr float kThumb = 150.0f;

// Controls that nobody presses, and why.
struct NotPressed {
    const char* pathStart;
    const char* reason;
};
// Each entry covers every path that begins with it, so one "Segment" entry serves all segments
// whatever follows that word in their names.
const NotPressed kNotPressed[] = {
    {"HUD/Hud/FuelBar/Segment", "the fuel bar's segments show the tank"},
    {"HUD/Loading/Bar", "the loading bar shows how far the next scene is"},
    {"UI/Loading/Bar", "the loading bar shows how far the next scene is"},
};

// Returns the entry whose start matches the path, or null for a control that must take presses.
// rfind with position 0 looks only at the beginning of the path, not further along.
const NotPressed* Exception(const std::string& path) {
    for (const NotPressed& e : kNotPressed)
        if (path.rfind(e.pathStart, 0) == 0) return &e;
    return nullptr;
}

// Builds the path from the object upwards, putting each parent's name in front: "Pause", then
// "Hud/Pause", then "HUD/Hud/Pause".
std::string PathOf(const rt::GameObject& object) {
    std::string path = object.Name();
    for (const rt::Transform* t = object.transform().Parent(); t; t = t->Parent())
        path = t->gameObject().Name() + "/" + path;
    return path;
}

// What a test sees of the scene's controls: each selectable with the graphic that catches its
// presses (the one on its own object).
struct Control {
    std::string path;
    rt::Selectable* selectable;
    // Null when the selectable's object has no graphic of its own.
    rt::Graphic* graphic;
};

class ThumbTargetsTest : public ProgressFixture, public testing::WithParamInterface<const char*> {
  protected:
    // The pointers belong to the running scene, so the list is gathered anew after each launch and
    // not kept across scenes.
    std::vector<Control> Controls() {
        std::vector<Control> found;
        Game().engine().ForEachObject([&](rt::GameObject& object) {
            if (auto* selectable = object.GetComponent<rt::Selectable>())
                found.push_back({PathOf(object), selectable, object.GetComponent<rt::Graphic>()});
        });
        return found;
    }

    // Takes a point in canvas units and converts it to the screen point the raycaster is given.
    // Null means that the press reaches nothing.
    rt::GameObject* HitAt(rt::Vec2 canvasPoint) {
        return Game().engine().GetSystem<rt::UiSystem>().Raycaster().Raycast(
            rt::Canvas::CanvasToScreen(canvasPoint));
    }

    // Every control shown under `root` takes a press in the middle and near each corner of a
    // thumb's square about its middle, not something drawn over it.
    void ExpectShownControlsReachable(const std::string& root) {
        // The "/" added to the root keeps a sibling whose name merely begins alike out of the
        // match, and the root itself too. Controls that are hidden or not interactive are passed
        // over, since a press there is not expected to arrive.
        for (const Control& c : Controls()) {
            if (c.path.rfind(root + "/", 0) != 0 || !c.selectable->IsInteractive() || !c.graphic ||
                !c.graphic->IsActiveAndEnabled())
                continue;
            const rt::UiRect area = c.graphic->HitArea();
            const rt::Vec2 middle = (area.min + area.max) * 0.5f;
            // 150 / 2 - 2 = 73 units: the corner presses land just inside the square, so that
            // rounding at its very edge cannot decide the result.
            const float reach = kThumb / 2 - 2;
            for (const rt::Vec2 offset : {rt::Vec2{0, 0}, rt::Vec2{-reach, -reach}, rt::Vec2{reach, -reach},
                                          rt::Vec2{-reach, reach}, rt::Vec2{reach, reach}}) {
                // The hit must be the selectable's own object; a child graphic that catches the
                // ray fails the check as well.
                const rt::GameObject* hit = HitAt(middle + offset);
                EXPECT_EQ(hit, &c.selectable->gameObject())
                    << "a press at " << offset.x << ", " << offset.y << " from the middle of " << c.path
                    << " reaches " << (hit ? PathOf(*hit) : std::string("nothing"));
            }
        }
    }

    // Switches off every listed panel but `shown`, and leaves panels that are not listed as they
    // are.
    void ShowOnly(const std::vector<std::string>& panels, const std::string& shown) {
        for (const std::string& panel : panels)
            Game().Get(panel).SetActive(panel == shown);
    }
};

TEST_P(ThumbTargetsTest, EveryControlOfTheSceneTakesAThumbsPressWhateverItsPicture) {
    LaunchScene(GetParam());
    const std::vector<Control> controls = Controls();
    ASSERT_FALSE(controls.empty());
    for (const Control& c : controls) {
        if (const NotPressed* e = Exception(c.path)) {
            // A listed control has to be inert in both ways: not interactable, and with no graphic
            // that catches rays and so holds presses back from what lies beneath.
            EXPECT_FALSE(c.selectable->Interactable())
                << c.path << " is listed as not pressed: " << e->reason;
            EXPECT_FALSE(c.graphic && c.graphic->raycastTarget)
                << c.path << " catches presses: " << e->reason;
            continue;
        }
        // ASSERT, not EXPECT, because the lines below dereference the graphic; the test ends at
        // the first control without one.
        ASSERT_NE(c.graphic, nullptr) << c.path << " has no graphic to catch presses";
        EXPECT_TRUE(c.graphic->raycastTarget) << c.path;
        const rt::Vec2 size = c.graphic->HitArea().Size();
        EXPECT_GE(size.x, kThumb) << c.path << " takes presses " << size.x << " units wide";
        EXPECT_GE(size.y, kThumb) << c.path << " takes presses " << size.y << " units tall";
    }
}

// The scene's name becomes the test's suffix, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Scenes, ThumbTargetsTest,
                         testing::Values("Startscreen", "BoosterSelection", "RocketScene"),
                         [](const auto& info) { return std::string(info.param); });

using ThumbReachTest = ThumbTargetsTest;

// The TEST_F tests launch scenes of their own and must not call GetParam(), which has no value
// outside TEST_P.
TEST_F(ThumbReachTest, EachPanelOfTheStartScreenHasItsControlsWithinReach) {
    LaunchScene("Startscreen");
    const std::vector<std::string> panels{"UI/Main",      "UI/Workshop",     "UI/Settings",  "UI/Statistics",
                                          "UI/Tutorial1", "UI/Tutorial2",    "UI/Tutorial3", "UI/Tutorial4",
                                          "UI/Tutorial5", "UI/ConfirmDelete"};
    for (const std::string& panel : panels) {
        // One panel at a time, so that another listed panel left open cannot catch the presses
        // meant for this one.
        ShowOnly(panels, panel);
        ExpectShownControlsReachable(panel);
    }
}

TEST_F(ThumbReachTest, TheBoosterSelectionsControlsAreWithinReach) {
    LaunchScene("BoosterSelection");
    ExpectShownControlsReachable("UI/Boosters");
}

TEST_F(ThumbReachTest, TheRunsControlsAreWithinReachAlsoDuringTheCountdown) {
    LaunchScene("RocketScene");
    Game().Frames(2);
    ASSERT_TRUE(Game().Get("HUD/Hud/RayBlocker").ActiveInHierarchy()) << "the countdown holds the world back";
    // During the countdown only the middle of the pause button is tried; the full check of the HUD
    // follows after 3.5 seconds.
    const rt::Graphic& pause = Game().Get<rt::Graphic>("HUD/Hud/Pause");
    EXPECT_EQ(HitAt((pause.HitArea().min + pause.HitArea().max) * 0.5f), &pause.gameObject())
        << "the pause button takes a press during the countdown";
    Game().Seconds(3.5f);
    ExpectShownControlsReachable("HUD/Hud");
    for (const char* panel : {"HUD/PausePanel", "HUD/GameOverPanel"}) {
        // The panels are shown directly, without pausing or ending the run, and each is hidden
        // again so that it does not lie over the next.
        Game().Get(panel).SetActive(true);
        ExpectShownControlsReachable(panel);
        Game().Get(panel).SetActive(false);
    }
}

}  // namespace
