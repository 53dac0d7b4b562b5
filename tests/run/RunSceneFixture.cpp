/*
 * Puts the static values that a run changes back to the starting values on which the tests rely.
 */
#include "RunSceneFixture.hpp"

#include "run/FuelBar.hpp"
#include "run/RocketBehaviour.hpp"

void RunTest::ResetClassWide() {
    rt::Time::SetTimeScale(1.0f);
    GameManager::StartFuel = 100.0f;
    GameManager::InRun = false;
    FuelBar::CurrentNumFuelUpgrades = 0;
    RocketBehaviour::LeakingFuel = 100.0f;
    RocketBehaviour::ResetWarpState();
    PauseMenu::isPaused = false;
}
