#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/UpgradeTypes.hpp"
#include "progress/PlayerData.hpp"
#include "run/GameManager.hpp"
#include "runtime/core/Log.hpp"
#include "runtime/core/Vec2.hpp"
#include "runtime/harness/Harness.hpp"

// A run scene with everything the buffs and boosters need: the run manager listing the magnet, the
// shield and the EMP charge (buffs 0, 1 and 2) and the shield object; the rocket at (0, -4) with a
// solid box, its shield (a solid circle of radius 1 that loses hit points to meteors and satellites),
// its magnet (pull 2) and its EMP charge, all off; and the booster HUD: per slot one button per kind
// and for NONE, wired to the run manager, one icon per kind and for NONE, and three level marks.
// Buttons sit at canvas points FirstSlotPoint() and SecondSlotPoint().
class PowerupScene : public ::testing::Test {
  protected:
    PowerupScene();
    ~PowerupScene() override;

    // `extraObjects` are appended to the scene's objects (a comma-led list).
    void Load(const std::string& extraObjects = "");
    void OwnBoosters(UpgradeTypes type, int count);
    int Owned(UpgradeTypes type);
    // Presses and releases the mouse at a canvas point (1080 x 1920, y up), a frame each.
    void ClickAt(rt::Vec2 canvasPoint);
    static rt::Vec2 FirstSlotPoint() { return {240, 260}; }
    static rt::Vec2 SecondSlotPoint() { return {840, 260}; }
    // A copy of the meteor template at a world point, falling at `speed`.
    rt::GameObject& DropMeteor(rt::Vec2 at, float speed = 0.0f, const std::string& tag = "meteor");

    GameManager& Manager() { return h.Get<GameManager>("Manager"); }
    PlayerData& Player() { return PlayerData::RequireInstance(); }

    rt::LogCapture log;
    rt::Harness h;

  private:
    std::filesystem::path dataDir_;
};
