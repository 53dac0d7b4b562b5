#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "progress/PlayerData.hpp"
#include "runtime/core/Log.hpp"
#include "runtime/harness/Harness.hpp"

// A fresh private data directory for every test, the class-wide progress values at their starting
// values (as in a newly started program) before the test and again after it, whatever the test ran
// (a launch, a whole session), and launches of the game that create the player data the way a first
// scene does.
class ProgressFixture : public testing::Test {
  public:
    ProgressFixture();
    ~ProgressFixture() override;

    // Ends the running game, if any, and starts a new one whose first scene holds the player data,
    // with or without its three volume sliders (named "Master", "Effects" and "Music", each at
    // `sliderValue`). The class-wide values start afresh, as in a new program.
    enum class Sliders { None, Present };
    void Launch(Sliders sliders = Sliders::None, float sliderValue = 1.0f);
    // Starts a new game whose first scene is the game's scene `sceneName`, as the program does.
    void LaunchScene(const std::string& sceneName);
    // The same, with the scene's data given as text instead of read from its file.
    void LaunchScene(const std::string& sceneName, const std::string& jsonText);
    // Ends the running game without starting another.
    void Shutdown();

    PlayerData& Player() const;
    rt::Harness& Game() const { return *harness_; }

    std::filesystem::path SaveFile() const;
    bool SaveExists() const;
    std::string ReadSave() const;
    void WriteSave(const std::string& text) const;

    const std::filesystem::path& DataDir() const { return dataDir_; }

    rt::LogCapture log;

  private:
    void StartEngine();

    std::filesystem::path dataDir_;
    std::unique_ptr<rt::Harness> harness_;
};

// The file a new game writes with all three volumes at 0 dB, byte for byte.
constexpr const char* kNewGameSave =
    R"({"intSaveData":{"list":[{"Key":"currentMoney","Value":0},{"Key":"shield_baseHitpoints","Value":1},)"
    R"({"Key":"magnetSize","Value":10},{"Key":"numFuelUpgrades","Value":0},{"Key":"totalDistance","Value":0},)"
    R"({"Key":"highestDistance","Value":0},{"Key":"deaths","Value":0},{"Key":"destroyedObjects","Value":0},)"
    R"({"Key":"totalGold","Value":0}]},"floatSaveData":{"list":[{"Key":"leakingFuel","Value":100.0},)"
    R"({"Key":"fuelLevel","Value":100.0},{"Key":"refuelAmount","Value":10.0},{"Key":"headstartLength","Value":400.0},)"
    R"({"Key":"masterVolume","Value":0.0},{"Key":"effectsVolume","Value":0.0},{"Key":"musicVolume","Value":0.0}]},)"
    R"("permanentUpgradeIDsPlayerOwns":{"list":[]},"firstPlayed":true})";

// Everything the save file carries, read from the live game, plus the booster counts.
struct ProgressState {
    int currentMoney, shieldBaseHitpoints, magnetSize, numFuelUpgrades;
    float leakingFuel, fuelLevel, refuelAmount, headstartLength;
    int totalDistance, highestDistance, deaths, destroyedObjects, totalGold;
    bool firstPlayed;
    std::vector<std::pair<std::string, std::string>> ownedUpgrades;
    std::vector<std::pair<UpgradeTypes, int>> boosters;

    bool operator==(const ProgressState&) const = default;
};
ProgressState CaptureProgress();
void PrintTo(const ProgressState& state, std::ostream* out);
