/*
 * Start records the buttons and time scale, covers the screen and starts LoadOrStay on it. That
 * routine awaits the load and undoes these changes if control comes back.
 */
#include "screens/SceneChange.hpp"

#include "runtime/core/Time.hpp"
#include "screens/Homescreen.hpp"

void SceneChange::Start(rt::Behaviour& screen, const std::string& scene,
                        const rt::Ref<rt::GameObject>& loadingScreen,
                        const std::vector<rt::Ref<rt::Button>>& buttonsToDisable,
                        const rt::Ref<rt::Slider>& loadingBar) {
    // Taken before DisableButtons and the loading routine change these values. A null button is
    // recorded as false to keep the indexes aligned: enabled, null, disabled gives true, false,
    // false.
    Before before{{}, rt::Time::TimeScale()};
    for (const rt::Ref<rt::Button>& button : buttonsToDisable)
        before.interactable.push_back(button && button->Interactable());
    if (loadingScreen) loadingScreen->SetActive(true);
    DisableButtons(buttonsToDisable);
    screen.StartRoutine(LoadOrStay(scene, loadingScreen, buttonsToDisable, loadingBar, std::move(before)));
}

void SceneChange::DisableButtons(const std::vector<rt::Ref<rt::Button>>& buttons) {
    for (const rt::Ref<rt::Button>& button : buttons)
        if (button) button->SetInteractable(false);
}

// A routine that comes back from the load was not ended with its scene: the load failed.
rt::Routine SceneChange::LoadOrStay(std::string scene, rt::Ref<rt::GameObject> loadingScreen,
                                    std::vector<rt::Ref<rt::Button>> buttons, rt::Ref<rt::Slider> bar,
                                    Before before) {
    co_await Homescreen::LoadScreenCoroutine(scene, bar);
    if (loadingScreen) loadingScreen->SetActive(false);
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]) buttons[i]->SetInteractable(before.interactable[i]);
    // The loading routine set the scale to 1, so a screen left while frozen at 0 is frozen again.
    rt::Time::SetTimeScale(before.timeScale);
}
