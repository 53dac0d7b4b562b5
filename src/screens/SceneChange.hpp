#pragma once

#include <string>
#include <vector>

#include "runtime/core/Behaviour.hpp"
#include "runtime/core/GameObject.hpp"
#include "runtime/core/Ref.hpp"
#include "runtime/core/Routine.hpp"
#include "runtime/ui/Button.hpp"
#include "runtime/ui/Slider.hpp"

// How every screen changes scenes: it shows its loading overlay, makes its buttons non-interactive
// and runs the loading routine with its own bar, on itself. Should the load fail (the loader says
// why), the screen comes back as it was: the overlay goes, the buttons and the time scale return.
class SceneChange {
  public:
    static void Start(rt::Behaviour& screen, const std::string& scene,
                      const rt::Ref<rt::GameObject>& loadingScreen,
                      const std::vector<rt::Ref<rt::Button>>& buttonsToDisable,
                      const rt::Ref<rt::Slider>& loadingBar);
    // Makes every button non-interactive, in order.
    static void DisableButtons(const std::vector<rt::Ref<rt::Button>>& buttons);

  private:
    struct Before {
        std::vector<bool> interactable;
        float timeScale;
    };
    static rt::Routine LoadOrStay(std::string scene, rt::Ref<rt::GameObject> loadingScreen,
                                  std::vector<rt::Ref<rt::Button>> buttons, rt::Ref<rt::Slider> bar,
                                  Before before);
};
