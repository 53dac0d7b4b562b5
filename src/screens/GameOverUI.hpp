#pragma once

#include <string>
#include <vector>

#include "run/GameOverDisplay.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/GameObject.hpp"
#include "runtime/core/Ref.hpp"
#include "runtime/ui/Button.hpp"
#include "runtime/ui/Slider.hpp"
#include "runtime/ui/Text.hpp"

// The game-over screen of the run; its own object is the panel, hidden until the tank is empty. It
// freezes the run, shows the distance beside the best one (marked when the run beat it) and the
// coins the run earned, counts the run in the statistics, and offers three ways on: another run through the
// booster selection, the start screen, or the workshop.
class GameOverUI : public GameOverDisplay {
  public:
    // Ends the run on screen: freezes it, shows the distance and counts the run in the statistics.
    void GameOver() override;
    // Keeps the coins shown up to date while the panel is open.
    void LateUpdate() override;
    // The panel's title says the run was given up rather than that the fuel ran out.
    void ShowGivenUp() override;
    // What every way out does first: the music starts again and the run's boosters are dropped.
    void ResetValues();
    void Restart();
    void MainMenu();
    void ReturnToWorkshop();

    static void Reflect(rt::TypeBuilder<GameOverUI>& t);

  private:
    // Counts the run; true when it is the longest yet.
    bool CountRun(int distance);
    void ShowBest(bool newBest);
    void ShowCoins();
    void Leave(const char* scene);

    rt::Ref<rt::GameObject> pause;
    rt::Ref<rt::Text> pointsText;
    std::vector<rt::Ref<rt::Button>> buttonsToDisable;
    rt::Ref<rt::GameObject> hudElement;
    rt::Ref<rt::GameObject> loadingScreen;
    rt::Ref<rt::Slider> loadingBar;
    // The best distance, shown beside the run's, and the mark shown when the run is the new best.
    rt::Ref<rt::Text> bestText;
    rt::Ref<rt::GameObject> newBestMark;
    // The coins the run earned, and the count it shows now (-1 before the run is over).
    rt::Ref<rt::Text> coinsText;
    int coinsShown = -1;
    // The panel's title, and what it says instead when the run was given up.
    rt::Ref<rt::Text> titleText;
    std::string givenUpTitle;
};
