#pragma once

// The values that outlive a scene: the workshop's upgrades set them (as the save loads and at each
// purchase), the run and its pause menu mark where the session is, and the run's behaviours read
// them. They sit below every folder that reads or writes them; each is also reachable under the
// class-wide name of the class that reads it (GameManager::StartFuel, Shield::baseHitpoints, ...).
struct SessionValues {
    // Tank capacity in fuel units (GameManager::StartFuel).
    float startFuel = 100.0f;
    // Percent of the tank one refuel booster adds (GameManager::RefuelPercent).
    float refuelPercent = 10.0f;
    // Distance one headstart warp covers (GameManager::HeadstartLength).
    float headstartLength = 400.0f;
    // Tank upgrades bought; each adds a fuel bar segment (FuelBar::CurrentNumFuelUpgrades).
    int fuelUpgrades = 0;
    // Percent of a hit's fuel damage the rocket loses (RocketBehaviour::LeakingFuel).
    float leakingFuel = 100.0f;
    // Hits a shield absorbs before it goes down (Shield::baseHitpoints).
    int shieldHitpoints = 1;
    // Radius of the magnet's field (MagnetField::FieldSize).
    int magnetFieldSize = 10;
    // From the start of a run until it ends or is left (GameManager::InRun).
    bool inRun = false;
    // While the pause menu holds the run (PauseMenu::isPaused).
    bool paused = false;

    // The session's values; a new session's are the ones above.
    static SessionValues& Current();
};
