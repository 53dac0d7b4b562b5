#pragma once

#include <string>
#include <vector>

#include "common/SerializableDictionary.hpp"
#include "common/SessionValues.hpp"
#include "runtime/core/Behaviour.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/GameObject.hpp"
#include "runtime/core/Ref.hpp"
#include "runtime/ui/Button.hpp"
#include "runtime/ui/Slider.hpp"

// The run's pause menu: pauses and resumes the run, gives it up, restarts it at no cost from what
// the run began with, goes back to the start screen, or saves and quits. The run core reads whether
// the game is paused. When the application goes to the background during a run, the run pauses.
class PauseMenu : public rt::Behaviour {
  public:
    static void Reflect(rt::TypeBuilder<PauseMenu>& t);

    // While the menu holds the run; the run reads it as the session's value below.
    static inline bool& isPaused = SessionValues::Current().paused;

    void OnApplicationPause(bool paused) override;

    // Pauses a running game (also during the start countdown), or resumes a paused one.
    void PauseGame();
    // Gives the run up: resumes it with an empty tank, so that it ends as any run does.
    void Crash();
    void RestartLevel();
    void LoadMenu();
    void Quit();

    bool CounterActive() const { return counterActive; }

  private:
    // A run scene whose run has not ended.
    static bool RunGoingOn();
    void Pause();
    void Resume();
    void LoadScene(const char* scene);
    // Gives the player back the coins and boosters the run began with.
    static void RestoreBeforeRun(const SerializableDictionary<std::string, int>& before);

    rt::Ref<rt::GameObject> PauseMenuUI;
    rt::Ref<rt::GameObject> countText;
    std::vector<rt::Ref<rt::Button>> buttonsToDisable;
    rt::Ref<rt::GameObject> loadingScreen;
    rt::Ref<rt::Slider> loadingBar;
    bool counterActive = false;
};
