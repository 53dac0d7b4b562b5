// A balance sweep of `skorrwind simulate` (the program beside this one): 80 casual runs, as 10
// careers of 8 runs and as 8 careers of 10, played one career at a time and 8 at once. Prints the
// wall time of each, their ratio beside the 0.2 goal, and whether the merged tables are the same
// bytes. Ten careers on eight processes take at least two careers' time: a ratio of 0.2 is their
// floor.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr double kGoalRatio = 0.2;

std::string Program() {
    char* base = SDL_GetBasePath();
    const std::string program = std::string(base ? base : "") + "skorrwind";
    SDL_free(base);
    return program;
}

std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Seconds of wall time the sweep took, or a negative number when it failed.
double Sweep(const std::string& seeds, long runs, int jobs, const std::filesystem::path& out) {
    std::filesystem::remove_all(out);
    std::ostringstream command;
    command << "'" << Program() << "' simulate --quiet --style casual --runs " << runs << " --seeds " << seeds
            << " --jobs " << jobs << " --out '" << out.string() << "' > /dev/null 2>&1";
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(command.str().c_str());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return status == 0 ? seconds : -1.0;
}

void SimulateSweep(benchmark::State& state) {
    const auto careers = state.range(0);
    const long runs = 80 / careers;
    const std::string seeds = "1-" + std::to_string(careers);
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("skorrwind-sweep-bench-" + std::to_string(::getpid()));
    double one = 0.0, eight = 0.0;
    bool same = true;
    for (auto _ : state) {
        one = Sweep(seeds, runs, 1, dir / "one");
        eight = Sweep(seeds, runs, 8, dir / "eight");
        same = one > 0 && eight > 0 &&
               FileText(dir / "one" / "runs.csv") == FileText(dir / "eight" / "runs.csv");
    }
    std::filesystem::remove_all(dir);
    if (one <= 0 || eight <= 0) state.SkipWithError("the sweep failed");
    state.counters["jobs1_s"] = one;
    state.counters["jobs8_s"] = eight;
    state.counters["jobs8_per_jobs1"] = eight / one;
    state.counters["goal_jobs8_per_jobs1"] = kGoalRatio;
    state.counters["same_output"] = same ? 1 : 0;
}

}  // namespace

// Argument: the careers the 80 runs are shared among.
BENCHMARK(SimulateSweep)->ArgName("careers")->Arg(10)->Arg(8)->Iterations(1)->Unit(benchmark::kSecond);
