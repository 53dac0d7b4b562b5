/*
 * Gives a test its own data directory, starts and ends the game on it, and turns the live progress
 * into a value that can be compared and printed. The launch methods all go through StartEngine,
 * which ends the running game before it builds the next, so a second launch in one test acts as a
 * restart that finds the files of the first. CaptureProgress reads both the player data and
 * class-wide values, so it needs a launched game.
 */
#include "progress/ProgressFixture.hpp"
#include "TestFiles.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "pickups/MagnetField.hpp"
#include "pickups/Shield.hpp"
#include "progress/SaveLoadService.hpp"
#include "run/FuelBar.hpp"
#include "run/GameManager.hpp"
#include "run/RocketBehaviour.hpp"
#include "runtime/core/Application.hpp"
#include "screens/Homescreen.hpp"
#include "screens/PauseMenu.hpp"
#include "screens/SelectionScreen.hpp"

ProgressFixture::ProgressFixture() {
    // The path is set here as well as in StartEngine, because some tests call SaveLoadService
    // without launching a game.
    dataDir_ = FreshTestDirectory();
    rt::Application::SetPersistentDataPath(dataDir_);
}

ProgressFixture::~ProgressFixture() {
    // The game ends while its directory still exists. The hook must be cleared too: it is
    // class-wide and would otherwise run in the saves of the next test.
    Shutdown();
    SaveLoadService::SetAfterTemporaryFileWritten({});
    std::filesystem::remove_all(dataDir_);
}

void ProgressFixture::Shutdown() {
    // Resetting an empty pointer does nothing, so this may be called before the first launch and
    // more than once.
    harness_.reset();
}

void ProgressFixture::StartEngine() {
    // The old harness must be gone before the new one is built. Assigning the new one alone would
    // construct it while the old one was still alive.
    Shutdown();
    harness_ = std::make_unique<rt::Harness>();
    // Set again after the harness is built and before a scene loads, so that the player data looks
    // for its save in the test's directory.
    rt::Application::SetPersistentDataPath(dataDir_);
}

void ProgressFixture::Launch(Sliders sliders, float sliderValue) {
    StartEngine();
    if (sliders == Sliders::None) {
        harness_->LoadScene(
            R"({"objects": [{"name": "PlayerData", "components": [{"type": "PlayerData"}]}]})");
        return;
    }
    // Each slider object ends with a comma because the player data object follows the last one.
    // std::to_string writes six decimals, so a value of 0.5 becomes "0.500000" and anything finer
    // is rounded.
    std::string objects;
    for (const char* name : {"Master", "Effects", "Music"})
        objects += std::string(R"({"name": ")") + name +
                   R"(", "components": [{"type": "Slider", "minValue": 0.0001, "maxValue": 1, "value": )" +
                   std::to_string(sliderValue) + "}]},";
    objects += R"({"name": "PlayerData", "components": [{"type": "PlayerData", "masterSlider": "Master",
                   "effectsSlider": "Effects", "musicSlider": "Music"}]})";
    harness_->LoadScene(R"({"objects": [)" + objects + "]}");
}

void ProgressFixture::LaunchScene(const std::string& sceneName) {
    StartEngine();
    harness_->LoadSceneFile(sceneName);
}

void ProgressFixture::LaunchScene(const std::string& sceneName, const std::string& jsonText) {
    StartEngine();
    // The text must be defined after the engine starts and before the load that asks for the scene
    // by name.
    rt::SceneManager::Current().DefineScene(sceneName, jsonText);
    harness_->LoadSceneFile(sceneName);
}

PlayerData& ProgressFixture::Player() const {
    PlayerData* player = PlayerData::instance();
    if (!player) throw std::logic_error("the game has not been launched");
    return *player;
}

std::filesystem::path ProgressFixture::SaveFile() const {
    return dataDir_ / SaveLoadService::FILENAME;
}

bool ProgressFixture::SaveExists() const {
    return std::filesystem::exists(SaveFile());
}

std::string ProgressFixture::ReadSave() const {
    return FileText(SaveFile());
}

// A fresh file each time: some file systems force a truncated file out to the disk when it is closed,
// which the thousands of writes of the mutation test would wait for.
void ProgressFixture::WriteSave(const std::string& text) const {
    std::filesystem::remove(SaveFile());
    std::ofstream(SaveFile(), std::ios::binary) << text;
}

ProgressState CaptureProgress() {
    PlayerData& player = PlayerData::RequireInstance();
    // The values are matched to the fields of ProgressState by position alone. Many neighbours are
    // ints, so two swapped lines would still compile; a field added there needs its line at the
    // same place here.
    ProgressState state{player.CurrentMoney(),
                        Shield::baseHitpoints,
                        MagnetField::FieldSize,
                        FuelBar::CurrentNumFuelUpgrades,
                        RocketBehaviour::LeakingFuel,
                        GameManager::StartFuel,
                        GameManager::RefuelPercent,
                        GameManager::HeadstartLength,
                        player.TotalDistance(),
                        player.HighestDistance(),
                        player.Deaths(),
                        player.DestroyedObjects(),
                        player.TotalGold(),
                        player.FirstPlayed(),
                        {},
                        {}};
    // Entries are copied in the table's own order, so comparing two states also compares the order
    // in which upgrades were bought.
    for (const auto& [id, owned] : player.PermanentUpgradeIDsPlayerOwns())
        state.ownedUpgrades.emplace_back(id, owned);
    for (const auto& [kind, count] : player.TemporaryItemsOwned())
        state.boosters.emplace_back(kind, count);
    return state;
}

// GoogleTest finds this function by the argument's type and uses it when a comparison fails, in
// place of a dump of bytes.
void PrintTo(const ProgressState& s, std::ostream* out) {
    *out << "money " << s.currentMoney << ", shield " << s.shieldBaseHitpoints << ", magnet " << s.magnetSize
         << ", fuel upgrades " << s.numFuelUpgrades << ", leaking " << s.leakingFuel << ", tank "
         << s.fuelLevel << ", refuel " << s.refuelAmount << ", headstart " << s.headstartLength
         << ", distance " << s.totalDistance << "/" << s.highestDistance << ", deaths " << s.deaths
         << ", destroyed " << s.destroyedObjects << ", gold " << s.totalGold << ", first played "
         << s.firstPlayed << ", owned [";
    for (const auto& [id, owned] : s.ownedUpgrades)
        *out << id << "=" << owned << " ";
    *out << "], boosters [";
    for (const auto& [kind, count] : s.boosters)
        *out << UpgradeTypeName(kind) << "=" << count << " ";
    *out << "]";
}
