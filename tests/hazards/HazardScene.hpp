#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "progress/PlayerData.hpp"
#include "run/CoinManager.hpp"
#include "run/GameManager.hpp"
#include "run/Spawner.hpp"
#include "runtime/core/Log.hpp"
#include "runtime/harness/Harness.hpp"
#include "runtime/physics/Collision2D.hpp"

// A small run scene for the hazards and pickups: the run manager with its spawner, the rocket, (no spawn
// tables, so it releases nothing by itself; the destruction sounds of meteors and satellites), the coin
// manager flying coins to the coin counter, the player data on a fresh data directory, the HUD the
// manager needs. `extraObjects` are appended to the scene's objects (a comma-led list).
class HazardScene : public ::testing::Test {
  protected:
    HazardScene();
    ~HazardScene() override;

    // `spawnerFields` are further authored fields of the spawner (a comma-led list).
    void Load(const std::string& extraObjects = "", const std::string& spawnerFields = "");
    // The state the start countdown leaves behind: fuel burning and spawning on.
    void BeginRun();
    // The rocket's headstart warp, held at the given speed factor.
    void StartWarp(float speedFactor);

    GameManager& Manager() { return h.Get<GameManager>("Manager"); }
    Spawner& TheSpawner() { return h.Get<Spawner>("Spawner"); }
    CoinManager& Coins() { return h.Get<CoinManager>("Coins"); }
    PlayerData& Player() { return PlayerData::RequireInstance(); }
    std::string MoneyLabel();
    // Partners of a contact, one object per tag ("Weight", "Rocket", "Shield", "Aura", "Stranger"),
    // each with a body and a collider, far apart so that nothing touches unless a test moves them:
    // extra objects for Load.
    static const std::string& Partners();
    // A partner moving sideways at `speed`, as a contact reports it.
    rt::Collider2D* Partner(const std::string& name, float speed = 0.0f);
    rt::Collision2D ContactWith(const std::string& name, float speed = 0.0f);
    // Objects named `name` at the top of the scene.
    int CountRoots(const std::string& name);

    rt::LogCapture log;
    rt::Harness h;

  private:
    std::filesystem::path dataDir_;
};
