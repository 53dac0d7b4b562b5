/*
 * Provides the scene text and the fixture that run tests build on. RunSceneJson assembles a small
 * scene as JSON, Load hands it to the harness, and the accessors then find objects in it by name
 * or path. A derived fixture can also load a different scene through the same harness.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "run/GameManager.hpp"
#include "run/Spawner.hpp"
#include "runtime/audio/AudioSource.hpp"
#include "runtime/core/Time.hpp"
#include "runtime/harness/Harness.hpp"
#include "screens/PauseMenu.hpp"

// A small run scene built from JSON text: the run manager with its spawner, sounds, labels,
// a fuel bar of two segments (0-100 and 100-120), the fill image and the hidden game-over panel.
// `extraObjects` are appended to the scene's objects (a comma-led list of object descriptions).
inline std::string RunSceneJson(const std::string& managerFields = "", const std::string& extraObjects = "") {
    // References between objects are written as paths such as Canvas/Hud/FuelBar/Base, so renaming
    // or moving an object means changing each path that leads to it. managerFields lands right
    // after the last GameManager field and must start with a comma unless it is empty. The three
    // sliders meet end to end: 0 to 100, 100 to 120 and 120 to 140.
    return R"({"objects": [
  {"name": "Camera", "components": [{"type": "Camera"}]},
  {"name": "Player", "components": [{"type": "PlayerData"}]},
  {"name": "Manager", "components": [{"type": "GameManager",
     "moneyText": "Canvas/Money", "distanceText": "Canvas/Distance", "spawner": "Spawner",
     "gameOverObject": "Canvas/GameOver", "fuelBar": "Canvas/Hud/FuelBar",
     "fillColor": "Canvas/Hud/Glow",
     "crashSound": "Sounds/Crash", "fuelLowSound": "Sounds/LowFuel", "useRefuelSound": "Sounds/Refuel")" +
           managerFields + R"(}]},
  {"name": "Spawner", "components": [{"type": "Spawner"}]},
  {"name": "Sounds", "children": [
     {"name": "Crash", "components": [{"type": "AudioSource", "clip": "crash"}]},
     {"name": "LowFuel", "components": [{"type": "AudioSource", "clip": "low_fuel", "loop": true}]},
     {"name": "Refuel", "components": [{"type": "AudioSource", "clip": "refuel"}]}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
     {"name": "Money", "components": [{"type": "Text"}]},
     {"name": "Distance", "components": [{"type": "Text"}]},
     {"name": "Pause", "components": [{"type": "Image"}]},
     {"name": "Hud", "children": [
        {"name": "Glow", "components": [{"type": "Image"}]},
        {"name": "FuelBar", "components": [{"type": "FuelBar",
           "fuelSliders": ["Canvas/Hud/FuelBar/Base", "Canvas/Hud/FuelBar/Up1", "Canvas/Hud/FuelBar/Up2"],
           "jellyColor": [124, 2, 180, 255]}],
         "children": [
           {"name": "Base", "components": [{"type": "Slider", "minValue": 0, "maxValue": 100,
              "fillRect": "Canvas/Hud/FuelBar/Base/Fill"}], "children": [{"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
           {"name": "Up1", "components": [{"type": "Slider", "minValue": 100, "maxValue": 120,
              "fillRect": "Canvas/Hud/FuelBar/Up1/Fill"}], "children": [{"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
           {"name": "Up2", "components": [{"type": "Slider", "minValue": 120, "maxValue": 140,
              "fillRect": "Canvas/Hud/FuelBar/Up2/Fill"}], "children": [{"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]}]},
     {"name": "GameOver", "active": false, "components": [{"type": "GameOverUI",
        "pause": "Canvas/Pause", "pointsText": "Canvas/GameOver/Points", "hudElement": "Canvas/Hud"}],
      "children": [{"name": "Points", "components": [{"type": "Text"}]}]}]})" +
           extraObjects + "]}";
}

// GoogleTest constructs a new fixture for each test, so each one gets its own harness.
class RunTest : public ::testing::Test {
  protected:
    void Load(const std::string& managerFields = "", const std::string& extraObjects = "") {
        h.LoadScene(RunSceneJson(managerFields, extraObjects));
    }
    // Looked up anew on each call, so it follows a second Load within the same test; a reference
    // kept from before that Load would not. The name belongs to the small scene, so Load has to
    // come first.
    GameManager& Manager() { return h.Get<GameManager>("Manager"); }
    Spawner& TheSpawner() { return h.Get<Spawner>("Spawner"); }
    // Takes the name below Sounds: "LowFuel" becomes the path Sounds/LowFuel.
    rt::AudioSource& Sound(const std::string& name) { return h.Get<rt::AudioSource>("Sounds/" + name); }
    // The state the start countdown leaves behind: fuel burning and spawning on.
    void BeginRun() {
        // Two separate switches: one lets fuel burn, the other lets objects spawn. A test that
        // needs just one of them can set it directly.
        Manager().SetConsumeFuel(true);
        TheSpawner().SetSpawn(true);
    }

    rt::Harness h;
};
