#pragma once

#include <string>
#include <vector>

#include "runtime/core/Behaviour.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/GameObject.hpp"
#include "runtime/core/Ref.hpp"
#include "runtime/core/Routine.hpp"
#include "runtime/ui/Button.hpp"
#include "runtime/ui/Slider.hpp"

// The controller of the start screen: opens on the workshop when asked to, shows the tutorial to a
// new player, starts a run or the booster selection, deletes the save and quits (where the
// platform lets a game close). It also owns the
// loading routine that every screen uses to change scenes.
class Homescreen : public rt::Behaviour {
  public:
    static void Reflect(rt::TypeBuilder<Homescreen>& t);

    // When set, the next start screen opens on the workshop instead of the main panel, once.
    static bool OpenWorkshop() { return openWorkshop; }
    static void SetOpenWorkshop(bool value) { openWorkshop = value; }

    void Awake() override;
    void Start() override;

    // Play: the tutorial for a player who has never started a run, else the booster selection.
    void ActivateTutorialOrBooster();
    void StartGame();
    void LoadBoosterSelectionScreen();
    void QuitGame();
    // Deletes the saved progress, then quits without writing a new save (where the game cannot
    // close, starts again as a new game).
    void DeleteSaveFile();
    void DisableButtons();

    // Loads `scene` in the background, replacing the current one, and fills `bar` as it goes. The
    // time scale is set back to 1 at once, so a paused run moves again while it is left. The
    // caller starts the routine on itself; it ends with the scene.
    static rt::Routine LoadScreenCoroutine(std::string scene, rt::Ref<rt::Slider> bar);
    // The bar's next value: the load's reported progress (a reported 0.9 counts as complete) is
    // added to what the bar shows, so that it fills within a few frames.
    static float AccumulatedProgress(float progress, float reportedProgress);

  private:
    void LoadScene(const std::string& scene);

    static inline bool openWorkshop = false;

    rt::Ref<rt::GameObject> shop;
    rt::Ref<rt::GameObject> main;
    std::vector<rt::Ref<rt::Button>> buttonsToDisable;
    rt::Ref<rt::GameObject> loadingScreen;
    rt::Ref<rt::Slider> loadingBar;
    rt::Ref<rt::GameObject> firstTutorialScreen;
    // Hidden where the game cannot close itself.
    rt::Ref<rt::GameObject> quitButton;
};
