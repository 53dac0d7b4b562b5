// Start-up: the game's `--headless --frames 1` (and with its one frame drawn, `--draw-all`) as a
// whole process, beside the bare SDL program (bench/startup/BareSdl.cpp: the same drivers, a window
// with the software renderer, one frame drawn), in the same run, with the ratio and its goal. The
// launches alternate, each a fresh data folder; the game's first launch fills an empty cache
// folder, the ones timed read it, as every launch after a player's first does. The machine may be
// shared: each figure is the median of several launches, with the processor time (user + system)
// beside the wall time.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kLaunches = 15;
constexpr double kGoalRatio = 1.5;

struct Launch {
    double wallMs = 0.0;
    double processorMs = 0.0;
    bool ok = false;
};

Launch Run(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return {};
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return {};
    const double wall =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return {wall, ms(usage.ru_utime) + ms(usage.ru_stime), WIFEXITED(status) && WEXITSTATUS(status) == 0};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// A program launched kLaunches times, interleaved with the others.
struct Timed {
    std::vector<std::string> command;
    std::vector<double> wall, processor;
    bool ok = true;
};

void StartUp(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "offscreen",
           1);
    setenv("SDL_AUDIODRIVER", std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "dummy", 1);
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("skorrwind-startup-" + std::to_string(::getpid()));
    const std::string cache = (scratch / "cache").string();
    const std::string data = (scratch / "data").string();
    const std::vector<std::string> game = {SKORRWIND_GAME_PROGRAM, "--headless", "--frames",    "1",
                                           "--data-dir",           data,         "--cache-dir", cache};
    std::vector<std::string> drawn = game;
    drawn.push_back("--draw-all");
    for (auto _ : state) {
        std::filesystem::remove_all(scratch);
        std::filesystem::create_directories(data);
        const Launch first = Run(drawn);
        std::vector<Timed> timed = {{{SKORRWIND_BARE_SDL_PROGRAM}, {}, {}}, {game, {}, {}}, {drawn, {}, {}}};
        for (int i = 0; i < kLaunches; ++i)
            for (Timed& program : timed) {
                std::filesystem::remove_all(data);
                const Launch launch = Run(program.command);
                program.ok = program.ok && launch.ok;
                program.wall.push_back(launch.wallMs);
                program.processor.push_back(launch.processorMs);
            }
        if (!first.ok || !timed[0].ok || !timed[1].ok || !timed[2].ok) {
            state.SkipWithError("a launch failed");
            break;
        }
        const double bare = Median(timed[0].wall);
        state.counters["bare_sdl_ms"] = bare;
        state.counters["bare_sdl_cpu_ms"] = Median(timed[0].processor);
        state.counters["frames1_ms"] = Median(timed[1].wall);
        state.counters["frames1_cpu_ms"] = Median(timed[1].processor);
        state.counters["frames1_drawn_ms"] = Median(timed[2].wall);
        state.counters["frames1_drawn_cpu_ms"] = Median(timed[2].processor);
        state.counters["first_launch_drawn_ms"] = first.wallMs;
        state.counters["ratio"] = Median(timed[1].wall) / bare;
        state.counters["ratio_drawn"] = Median(timed[2].wall) / bare;
        state.counters["goal_ratio"] = kGoalRatio;
    }
    std::filesystem::remove_all(scratch);
}

}  // namespace

BENCHMARK(StartUp)->Unit(benchmark::kMillisecond)->Iterations(1);
