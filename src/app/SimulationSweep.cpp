/*
 * Plays one simulation per seed in child processes and joins their tables into one. The careers_
 * list carries the state: Start fills in a process, Reap an exit code, and a career with a process
 * but no exit code is still running. PlayCareers is the only loop, and it starts, polls, passes on
 * a quit and collects in turn. Only when ExitCode finds neither a failure nor a quit does
 * WriteMergedRuns read the children's files, so by then every career has finished.
 */
#include "app/SimulationSweep.hpp"

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <iostream>
#include <thread>

#include "app/OutputDirectory.hpp"
#include "app/ProgressBar.hpp"
#include "app/Simulation.hpp"
#include "progress/SaveLoadService.hpp"
#include "runtime/core/Application.hpp"
#include "runtime/core/OutputFile.hpp"
#include "runtime/platform/QuitSignals.hpp"

namespace {

// How often the careers are looked at while they play: a signal is passed on within this time.
constexpr auto kLookEvery = std::chrono::milliseconds(10);
// The shell convention of 128 plus the signal number, SIGINT being 2; Simulation::Run returns the
// same code for an interrupted career.
constexpr int kInterrupted = 130;

}  // namespace

SimulationSweep::SimulationSweep(SimulateOptions options, rt::LogLevel logLevel)
    : options_(std::move(options)), logLevel_(logLevel), out_(options_.outDir) {
    for (const unsigned seed : options_.seeds)
        careers_.push_back({seed, -1, std::nullopt});
}

std::filesystem::path SimulationSweep::CareerDirectory(const std::filesystem::path& out, unsigned seed) {
    return out / ("seed-" + std::to_string(seed));
}

int SimulationSweep::AvailableCores() {
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    // Counts the processors this process is allowed to use, which can be fewer than the machine
    // has: bound to 4 of 16, it gives 4.
    if (::sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
    // hardware_concurrency may return 0 when the number is unknown; at least one job must remain
    // or no career would ever start.
    return std::max(1u, std::thread::hardware_concurrency());
}

std::string SimulationSweep::PrepareOutDirectory() {
    if (std::string problem = OutputDirectory::Prepare(out_); !problem.empty()) return problem;
    std::string whyNot;
    if (rt::FolderLock::Take(out_, outLock_, whyNot) == rt::FolderLock::Outcome::HeldElsewhere)
        return "another simulation or game is writing there";
    // A player's data folder is left alone: the careers keep their saves in their own folders.
    std::error_code error;
    const bool saveThere = std::filesystem::exists(out_ / SaveLoadService::FILENAME, error);
    if (error) return "the save file there cannot be looked at (" + error.message() + ")";
    if (saveThere) return "holds a save file; choose another directory";
    return "";
}

int SimulationSweep::Run() {
    rt::Log::SetLevel(logLevel_);
    if (const std::string problem = PrepareOutDirectory(); !problem.empty()) {
        std::cerr << "--out " << options_.outDir << ": " << problem << "\n";
        return 2;
    }
    rt::QuitSignals::Install();
    PlayCareers();
    rt::QuitSignals::Ignore();
    const int code = ExitCode();
    if (code != 0) return code;
    return WriteMergedRuns() ? 0 : 1;
}

// Up to `--jobs` careers at once, a new one started as soon as one ends, none after a quit.
void SimulationSweep::PlayCareers() {
    const size_t jobs = static_cast<size_t>(options_.jobs > 0 ? options_.jobs : AvailableCores());
    std::optional<ProgressBar> progress;
    if (!options_.quiet) progress.emplace(std::cerr, static_cast<long>(careers_.size()), "careers");
    size_t next = 0, running = 0;
    long done = 0;
    // After a quit nothing new starts, but the loop goes on until the running careers have been
    // collected. With 5 seeds and 2 jobs, a quit during the first pair leaves three careers
    // without a process.
    while (running > 0 || (next < careers_.size() && !rt::Application::IsQuitting())) {
        while (running < jobs && next < careers_.size() && !rt::Application::IsQuitting()) {
            if (Start(careers_[next++]))
                ++running;
            else
                ++done;
        }
        std::this_thread::sleep_for(kLookEvery);
        rt::QuitSignals::Poll();
        if (rt::Application::IsQuitting()) PassOnQuit();
        const int ended = Reap();
        running -= static_cast<size_t>(ended);
        done += ended;
        if (progress && ended > 0) progress->Done(done);
    }
}

// The child plays the career as `--seed K --out D/seed-K --quiet` would, in its own process group,
// so that a Ctrl-C at the terminal reaches the sweep alone, which passes it on once to each.
bool SimulationSweep::Start(Career& career) const {
    // Text still buffered here would be copied into the child and printed twice.
    std::cout.flush();
    std::cerr.flush();
    const pid_t child = ::fork();
    if (child == 0) {
        ::setpgid(0, 0);
        SimulateOptions one = options_;
        one.seeds.clear();
        one.seed = career.seed;
        one.outDir = CareerDirectory(out_, career.seed).string();
        one.quiet = true;
        // Stays 1 if an exception ends the career. It is caught here so that the child cannot
        // unwind into the sweep's own loop.
        int code = 1;
        try {
            code = Simulation(one, logLevel_).Run();
        } catch (const std::exception& e) {
            std::cerr << "seed " << career.seed << ": " << e.what() << "\n";
        }
        // _exit does not flush the C++ streams, so it is done by hand.
        std::cout.flush();
        std::cerr.flush();
        ::_exit(code);
    }
    career.process = child;
    if (child > 0) return true;
    std::cerr << "The career of seed " << career.seed << " could not start: " << std::strerror(errno) << "\n";
    career.exitCode = 1;
    return false;
}

int SimulationSweep::Reap() {
    int ended = 0;
    for (Career& career : careers_) {
        // Passes over careers never started, those that failed to start and those already
        // collected, whose process no longer exists to be waited for.
        if (career.process <= 0 || career.exitCode) continue;
        int status = 0;
        const pid_t got = ::waitpid(career.process, &status, WNOHANG);
        if (got == 0 || (got < 0 && errno == EINTR)) continue;
        // A child killed by a signal has no exit code of its own and counts as 1, as does a failed
        // wait.
        career.exitCode = got == career.process && WIFEXITED(status) ? WEXITSTATUS(status) : 1;
        ++ended;
    }
    return ended;
}

void SimulationSweep::PassOnQuit() {
    if (quitPassedOn_) return;
    quitPassedOn_ = true;
    // A collected process is left out because the system may have given its number to another one.
    for (const Career& career : careers_)
        if (career.process > 0 && !career.exitCode) ::kill(career.process, SIGINT);
}

// The first failure in the order of the seeds; an interrupted sweep says so even when every
// career it started finished.
int SimulationSweep::ExitCode() const {
    for (const Career& career : careers_) {
        // A career never started counts as no failure here. Codes 0, 130, 1 in seed order return
        // 130, without a message.
        if (career.exitCode.value_or(0) == 0) continue;
        if (*career.exitCode != kInterrupted)
            std::cerr << "The career of seed " << career.seed << " ended with exit code " << *career.exitCode
                      << " (its files are in " << CareerDirectory(out_, career.seed).string() << ")\n";
        return *career.exitCode;
    }
    return rt::Application::IsQuitting() ? kInterrupted : 0;
}

bool SimulationSweep::WriteMergedRuns() const {
    std::string merged;
    for (const Career& career : careers_) {
        std::ifstream file(CareerDirectory(out_, career.seed) / Simulation::kRunsFile);
        std::string line;
        if (!std::getline(file, line)) {
            std::cerr << "Could not read the runs of seed " << career.seed << "\n";
            return false;
        }
        // The first file's header serves for all: "run,coins" becomes "seed,run,coins", and a row
        // "1,250" of seed 7 becomes "7,1,250". Later headers are read and dropped.
        if (merged.empty()) merged = "seed," + line + "\n";
        while (std::getline(file, line))
            merged += std::to_string(career.seed) + "," + line + "\n";
    }
    std::string whyNot;
    if (!rt::OutputFile::WriteWhole(out_ / kRunsFile, merged, whyNot)) {
        std::cerr << "Could not write " << whyNot << "\n";
        return false;
    }
    return true;
}
