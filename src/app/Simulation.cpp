/*
 * Plays a number of bot-driven runs on one engine and writes what came of them. Run checks and
 * locks the output directory, sets up the engine, then repeats a cycle that starts from the home
 * scene: StartRun, PlayRun, LeaveRun and Shop, with PlayRun and Shop filling one RunRecord between
 * them. Game time moves only through Frame, which PlayRun and the waiting helpers call, so a quit
 * signal is noticed between frames. The outputs are written after the player has quit, and the
 * plots come last.
 */
#include "app/Simulation.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <iostream>

#include "app/OutputDirectory.hpp"
#include "app/ProgressBar.hpp"
#include "app/SimulationReport.hpp"
#include "bot/Shopper.hpp"
#include "progress/PlayerData.hpp"
#include "progress/SaveLoadService.hpp"
#include "progress/UpgradeCatalog.hpp"
#include "run/BoosterButtons.hpp"
#include "run/CoinManager.hpp"
#include "run/GameManager.hpp"
#include "runtime/core/Application.hpp"
#include "runtime/core/Assets.hpp"
#include "runtime/core/OutputFile.hpp"
#include "runtime/core/Random.hpp"
#include "runtime/data/SceneLoader.hpp"
#include "runtime/data/SceneManager.hpp"
#include "runtime/platform/AssetLocator.hpp"
#include "runtime/platform/QuitSignals.hpp"
#include "screens/GameOverUI.hpp"
#include "screens/Homescreen.hpp"
#include "screens/PauseMenu.hpp"
#include "screens/SceneNames.hpp"

namespace {

// The same step for every frame, however long the machine took over it, so the step does not
// depend on wall time.
constexpr float kFrameSeconds = 1.0f / 60.0f;
// A scene that has not opened within ten seconds of frames never will.
constexpr long kMostLoadingFrames = 600;
constexpr const char* kPlotScript = "plots/simulation.gnuplot";

// A name that is no style plays as Idle instead of failing.
PlayerBot::Style StyleOf(const std::string& name) {
    return PlayerBot::StyleNamed(name).value_or(PlayerBot::Style::Idle);
}

ShopStrategy::Kind StrategyOf(const std::string& name) {
    return ShopStrategy::Named(name).value_or(ShopStrategy::Kind::None);
}

int LevelsInTheWorkshop() {
    int levels = 0;
    for (const auto& item : UpgradeCatalog::Game().All())
        if (item->IsPermanentUpgrade()) ++levels;
    return levels;
}

int BoostersUsedInTheRun() {
    const BoosterButtons* buttons = rt::Engine::Current().FindComponent<BoosterButtons>();
    if (!buttons) return 0;
    int used = 0;
    for (const UpgradeTypes kind : {UpgradeTypes::REFUEL, UpgradeTypes::NUMSHIELDS, UpgradeTypes::HEADSTART})
        used += buttons->TimesUsed(kind);
    return used;
}

}  // namespace

// The members after options_ read from it and not from the parameter, which has been moved from;
// this relies on options_ being declared first in the class.
Simulation::Simulation(SimulateOptions options, rt::LogLevel logLevel)
    : options_(std::move(options)),
      logLevel_(logLevel),
      style_(StyleOf(options_.style)),
      strategy_(StrategyOf(options_.shop)),
      out_(options_.outDir) {}

// Returns the reason for refusing the directory, or an empty string. The lock is tried before the
// save file is looked at, so that a simulation or game already holding it is noticed before
// anything is removed.
std::string Simulation::PrepareOutDirectory() {
    if (std::string problem = OutputDirectory::Prepare(out_); !problem.empty()) return problem;
    std::string whyNot;
    if (rt::FolderLock::Take(out_, outLock_, whyNot) == rt::FolderLock::Outcome::HeldElsewhere)
        return "another simulation or game is writing there";
    // The simulation starts a new player. A save it finds there is replaced only when an earlier
    // simulation left it, never a player's own.
    const std::filesystem::path save = out_ / SaveLoadService::FILENAME;
    std::error_code error;
    const bool saveThere = std::filesystem::exists(save, error);
    if (error) return "the save file there cannot be looked at (" + error.message() + ")";
    // The runs table is the mark of an earlier simulation: a save beside runs.csv is replaced, a
    // save alone is refused.
    if (saveThere && !std::filesystem::exists(out_ / kRunsFile, error))
        return "holds a save file that no simulation wrote; choose another directory";
    // Removing a file that is not there is no error. The second look overwrites the removal's own
    // error, so what counts is whether the file is gone.
    std::filesystem::remove(save, error);
    if (std::filesystem::exists(save, error) || error) return "the save file there cannot be replaced";
    return "";
}

// Exit codes: 2 when the directory is refused, 1 when the assets, the home scene, the outputs or
// the plots fail, 130 when the runs were interrupted but everything was still written, 0
// otherwise.
int Simulation::Run() {
    rt::Log::SetLevel(logLevel_);
    if (const std::string problem = PrepareOutDirectory(); !problem.empty()) {
        std::cerr << "--out " << options_.outDir << ": " << problem << "\n";
        return 2;
    }
    if (std::string whyNot; !rt::AssetLocator::Use(SKORRWIND_INSTALLED_ASSET_DIR, whyNot)) {
        std::cerr << whyNot << "\n";
        return 1;
    }
    rt::QuitSignals::Install();
    SetUp();
    std::optional<ProgressBar> progress;
    if (!options_.quiet) progress.emplace(std::cerr, options_.runs, "runs");
    rt::SceneManager::Current().LoadScene(SceneNames::kHome);
    if (!WaitForScene(SceneNames::kHome)) return 1;
    for (int run = 1; run <= options_.runs && !rt::Application::IsQuitting(); ++run) {
        StartRun();
        RunRecord record = PlayRun(run);
        LeaveRun();
        Shop(record);
        runs_.push_back(record);
        if (progress) progress->Done(run);
    }
    // Read before the simulation's own Quit() below, so that it tells a quit during the runs from
    // the normal end.
    const bool interrupted = rt::Application::IsQuitting();
    // The player quits: the save file takes the progress.
    rt::Application::Quit();
    // The progress is saved: a signal from here on must not cut the outputs short.
    rt::QuitSignals::Ignore();
    if (!WriteOutputs()) return 1;
    if (!DrawPlots()) return 1;
    return interrupted ? 130 : 0;
}

// The seed is set before the engine is built, so anything drawn during construction already
// follows it. The data path is in place before Run loads the first scene. bot_ points to a system
// of the engine and is of use only as long as engine_ lives.
void Simulation::SetUp() {
    rt::Random::Seed(options_.seed);
    engine_ = std::make_unique<rt::Engine>(rt::EngineConfig{rt::Assets::Directory(), true});
    rt::Application::SetPersistentDataPath(out_);
    bot_ = &engine_->GetSystem<PlayerBot>();
    bot_->Play(style_, options_.seed, false);
}

// simulatedSeconds_ counts the loading and menu frames too, unlike a record's seconds, which
// PlayRun adds up itself.
void Simulation::Frame() {
    engine_->Step(kFrameSeconds);
    simulatedSeconds_ += kFrameSeconds;
    rt::QuitSignals::Poll();
}

// The condition is checked before each frame and once more after the last. One that already holds
// costs no frame, and with `most` at 600 the outcome of the 600th frame still counts.
bool Simulation::FramesUntil(const std::function<bool()>& done, long most) {
    for (long frame = 0; frame < most; ++frame) {
        if (done()) return true;
        if (rt::Application::IsQuitting()) return false;
        Frame();
    }
    return done();
}

bool Simulation::WaitForScene(const std::string& name) {
    // The name alone is not enough: the scene manager must also have finished loading before the
    // scene's components are looked up.
    const bool opened = FramesUntil(
        [&] { return engine_->CurrentSceneName() == name && !rt::SceneManager::Current().IsLoading(); },
        kMostLoadingFrames);
    if (!opened && !rt::Application::IsQuitting()) std::cerr << "The scene " << name << " did not open.\n";
    return opened;
}

// From the start screen to the run as a player goes: a new player through the tutorial's start,
// one who has played before through the booster selection, where the boosters are bought. Each
// screen starts the run with its own StartGame.
void Simulation::StartRun() {
    Homescreen* home = engine_->FindComponent<Homescreen>();
    std::error_code error;
    const bool selection =
        std::filesystem::exists(rt::SceneLoader::ScenePath(SceneNames::kBoosterSelection), error);
    if (home && selection && !PlayerData::RequireInstance().FirstPlayed()) {
        home->LoadBoosterSelectionScreen();
        if (!WaitForScene(SceneNames::kBoosterSelection)) return;
        Shopper(strategy_).BuyBoosters();
        // The scene has changed, so the Homescreen found earlier belongs to the one left behind
        // and has to be looked up again.
        home = engine_->FindComponent<Homescreen>();
    }
    if (!home) return;
    home->StartGame();
    WaitForScene(SceneNames::kRun);
}

RunRecord Simulation::PlayRun(int number) {
    RunRecord record;
    record.run = number;
    GameManager* run = GameManager::instance();
    // StartRun reports no failure, so a run that never opened shows up here and is recorded as
    // "limit", with its other figures left as they were.
    if (!run || engine_->CurrentSceneName() != SceneNames::kRun) {
        record.end = "limit";
        return record;
    }
    float fuelBefore = run->CurrentFuel();
    while (!run->IsGameOver() && !rt::Application::IsQuitting()) {
        if (record.seconds >= kLongestRunSeconds) {
            GiveUp();
            record.end = "limit";
            break;
        }
        // Both values are taken before the frame: `advancing` decides whether it counts towards
        // the run's length, and fuelBefore must hold the tank as it stood before the frame that
        // may end the run.
        const bool advancing = run->ConsumeFuel();
        fuelBefore = run->CurrentFuel();
        Frame();
        if (advancing) record.seconds += kFrameSeconds;
    }
    // A "limit" set by giving up is kept. With a LowerRate of 0.5 the bound is 1.001: a tank at
    // 0.4 before the last frame gives "burn", one at 20 gives "hit". A run stopped by a quit gets
    // no end here.
    if (run->IsGameOver() && record.end.empty())
        // The tank emptied by more than a tick's burn: a hit took the last of it.
        record.end = fuelBefore > 2.0f * run->LowerRate() + 1e-3f ? "hit" : "burn";
    record.distance = run->Distance();
    if (const CoinManager* coins = run->CoinM()) record.coins = coins->CoinsCollected();
    record.destroyed = run->Tally().Destroyed();
    record.boostersUsed = BoostersUsedInTheRun();
    return record;
}

// The pause menu's give-up, as a player presses pause and then gives up: the run is over.
void Simulation::GiveUp() {
    PauseMenu* pause = engine_->FindComponent<PauseMenu>();
    if (!pause) return;
    pause->PauseGame();
    pause->Crash();
}

// The game-over screen's way back to the workshop, which also drops the boosters not used.
void Simulation::LeaveRun() {
    GameOverUI* gameOver = engine_->FindComponent<GameOverUI>();
    const GameManager* run = GameManager::instance();
    // A run stopped by a quit is not over, so there is no way back to take and no scene to wait
    // for.
    if (!gameOver || !run || !run->IsGameOver()) return;
    gameOver->ReturnToWorkshop();
    WaitForScene(SceneNames::kHome);
}

// Completes the record after the purchases, so moneyAfter is what remains for boosters before the
// next run.
void Simulation::Shop(RunRecord& record) {
    const Shopper shopper(strategy_);
    shopper.BuyWorkshopLevels();
    record.moneyAfter = PlayerData::RequireInstance().CurrentMoney();
    record.upgradesOwned = Shopper::LevelsOwnedInAll();
}

bool Simulation::WriteOutputs() const {
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    nlohmann::ordered_json about = {
        {"style", options_.style}, {"seed", options_.seed},
        {"shop", options_.shop},   {"simulatedSeconds", simulatedSeconds_},
        {"wallSeconds", wall},     {"timesRealTime", wall > 0.0 ? simulatedSeconds_ / wall : 0.0}};
    const std::string summary = SimulationReport::Summary(runs_, about, LevelsInTheWorkshop()).dump(2) + "\n";
    // Both texts are built before the first write. The first failure ends the loop, so runs.csv
    // can then stand without a new summary.json.
    for (const auto& [name, text] :
         {std::pair{kRunsFile, SimulationReport::Csv(runs_)}, std::pair{kSummaryFile, summary}}) {
        std::string whyNot;
        if (!rt::OutputFile::WriteWhole(out_ / name, text, whyNot)) {
            std::cerr << "Could not write " << whyNot << "\n";
            return false;
        }
    }
    return true;
}

// gnuplot runs in the output directory on the plot script shipped with the game's data; no path
// from the command line goes into its commands.
bool Simulation::DrawPlots() const {
    const std::filesystem::path script = rt::Assets::Directory() / kPlotScript;
    const pid_t child = ::fork();
    // A successful execlp never returns, so _exit is reached only when the directory change or the
    // start of gnuplot failed. It ends the child without running the parent's destructors or
    // flushing its copied stream buffers.
    if (child == 0) {
        if (::chdir(out_.c_str()) == 0)
            ::execlp("gnuplot", "gnuplot", script.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        std::cerr << "The plots could not be drawn: gnuplot is needed (scripts/install-deps installs it).\n";
        return false;
    }
    return true;
}
