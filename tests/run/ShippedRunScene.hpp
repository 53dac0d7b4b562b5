#pragma once

#include <cstdint>

#include "RunSceneFixture.hpp"
#include "runtime/core/Random.hpp"

// The shipped run scene "RocketScene", as the game opens it, on a seeded run with the headless
// frame length.
class ShippedRunSceneTest : public RunTest {
  protected:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    // The start countdown's three numbers, to just before the run starts.
    static constexpr float kCountdownSeconds = 2.95f;

    void LoadShippedRun(std::uint32_t seed) {
        rt::Random::Seed(seed);
        h.clock().Set(kFrameSeconds);
        h.LoadSceneFile("RocketScene");
    }
    GameManager& Run() { return *GameManager::instance(); }
    Spawner& RunSpawner() { return *Run().GetSpawner(); }
};
