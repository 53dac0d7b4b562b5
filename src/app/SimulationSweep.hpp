#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/Options.hpp"
#include "runtime/core/Log.hpp"
#include "runtime/platform/FolderLock.hpp"

// `skorrwind simulate --seeds`: one new player's career for each seed, each exactly the simulation
// that `--seed K` plays, written to the subfolder "seed-K" of the output directory. A career is
// sequential (each run starts from the save, the money and the tempo the run before left), so the
// careers are what run side by side: up to `--jobs` at once, each in a child process of its own,
// which has the game's class-wide state to itself. Once every career is done, runs.csv in the
// output directory holds all their rows in the order of the seeds, a `seed` column first.
class SimulationSweep {
  public:
    static constexpr const char* kRunsFile = "runs.csv";

    SimulationSweep(SimulateOptions options, rt::LogLevel logLevel);
    // The exit code: 0 when every career and the merged table were written.
    int Run();

    static std::filesystem::path CareerDirectory(const std::filesystem::path& out, unsigned seed);
    // The processors this process may run on, at least one.
    static int AvailableCores();

  private:
    struct Career {
        unsigned seed = 0;
        pid_t process = -1;
        std::optional<int> exitCode;
    };

    std::string PrepareOutDirectory();
    void PlayCareers();
    // Whether the career's process started.
    bool Start(Career& career) const;
    // Collects the careers that have ended; the number collected.
    int Reap();
    void PassOnQuit();
    int ExitCode() const;
    bool WriteMergedRuns() const;

    SimulateOptions options_;
    rt::LogLevel logLevel_;
    std::filesystem::path out_;
    std::optional<rt::FolderLock> outLock_;
    std::vector<Career> careers_;
    bool quitPassedOn_ = false;
};
