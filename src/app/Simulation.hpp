#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Options.hpp"
#include "app/RunRecord.hpp"
#include "bot/PlayerBot.hpp"
#include "bot/ShopStrategy.hpp"
#include "runtime/core/Engine.hpp"
#include "runtime/platform/FolderLock.hpp"

// `skorrwind simulate`: a new player, played by the player bot, plays whole runs one after
// another in one headless process, with the save file in the output directory. Between two runs
// the coins go to the workshop and to boosters through the shop's entries, as the strategy picks.
// At the end it writes runs.csv and summary.json there and draws the plots with gnuplot.
class Simulation {
  public:
    // Runs longer than this are cut short, so that a player who never loses cannot stall a simulation.
    static constexpr double kLongestRunSeconds = 3600.0;
    static constexpr const char* kRunsFile = "runs.csv";
    static constexpr const char* kSummaryFile = "summary.json";

    Simulation(SimulateOptions options, rt::LogLevel logLevel);
    // The exit code: 0 when every output was written.
    int Run();

  private:
    // What keeps the directory from taking the simulation's files; empty when nothing does. Locks
    // it for the simulation, as a game locks its data folder.
    std::string PrepareOutDirectory();
    void SetUp();
    void Frame();
    // Runs frames until `done` holds; false when it does not within `most` frames.
    bool FramesUntil(const std::function<bool()>& done, long most);
    // Runs frames until the scene is open; false, having said so, when it does not open.
    bool WaitForScene(const std::string& name);
    void StartRun();
    RunRecord PlayRun(int number);
    void GiveUp();
    void LeaveRun();
    void Shop(RunRecord& record);
    bool WriteOutputs() const;
    bool DrawPlots() const;

    SimulateOptions options_;
    rt::LogLevel logLevel_;
    PlayerBot::Style style_;
    ShopStrategy strategy_;
    std::filesystem::path out_;
    std::optional<rt::FolderLock> outLock_;
    std::unique_ptr<rt::Engine> engine_;
    PlayerBot* bot_ = nullptr;
    double simulatedSeconds_ = 0.0;
    std::vector<RunRecord> runs_;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};
