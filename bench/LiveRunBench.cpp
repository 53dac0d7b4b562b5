// The run scene played live (see LiveRun.hpp): how many times real time it runs headless beside a
// bare Box2D world stepping the same bodies, the heap allocations of its frames (a drawn run's SDL
// allocations apart), the worst frame and the frame rate of a drawn run, and the game-over
// screen's and the start screen's frames. Each figure is printed beside its goal.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "BareWorld.hpp"
#include "LiveRun.hpp"
#include "run/GameManager.hpp"
#include "runtime/audio/AudioClip.hpp"
#include "runtime/core/Engine.hpp"
#include "runtime/core/HeapCounter.hpp"
#include "runtime/core/Log.hpp"
#include "runtime/core/Random.hpp"
#include "runtime/core/Time.hpp"
#include "runtime/data/TemplatePool.hpp"
#include "runtime/harness/Harness.hpp"
#include "runtime/physics/PhysicsWorld.hpp"
#include "runtime/render/RenderSystem.hpp"
#include "runtime/render/Screen.hpp"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRunFrames = 3600;  // the first minute of the swing demo
constexpr double kRunSeconds = kRunFrames * LiveRun::kFrameSeconds;
// Allocation counts leave out the first 10 s: the pools fill and the caches warm there.
constexpr int kSteadyFrom = 600;
constexpr int kDrawnFrames = 1200;
constexpr int kWorstFrameWithin = 600;  // the first 10 s
constexpr double kGoalTimesRealTime = 1000.0;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;
constexpr double kGoalDrawnFps = 300.0;
// What the drawn run should reach on one core (run the benchmark under `taskset -c N`).
constexpr double kGoalDrawnFpsOneCore = 2000.0;
// The journey's PLAY AGAIN is pressed from 62 s on: the booster selection follows.
constexpr int kJourneyFrames = 66 * 60;
constexpr float kJourneyTank = 10.0f;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// The frames from here on are steady: they should not allocate (their allocations are traced
// with SKORRWIND_TRACE_ALLOCATIONS). Returns the allocations so far.
std::uint64_t BeginSteadyFrames() {
    rt::HeapCounter::SetSteady(true);
    return rt::HeapCounter::Allocations();
}

// The allocations of the steady frames since BeginSteadyFrames returned `atStart`.
std::uint64_t EndSteadyFrames(std::uint64_t atStart) {
    rt::HeapCounter::SetSteady(false);
    return rt::HeapCounter::Allocations() - atStart;
}

// Seconds that a bare Box2D world of copies of the run's bodies takes for the run's simulated time.
double BareWorldSeconds(LiveRun& run) {
    auto bare = CopyOfWorld(run.Harness().engine().GetSystem<rt::PhysicsWorld>().Box2D());
    const int steps = static_cast<int>(kRunSeconds / rt::Time::kFixedDeltaTime);
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < steps; ++i)
        StepBare(*bare);
    return Seconds(Clock::now() - start);
}

void LiveRunHeadless(benchmark::State& state) {
    std::optional<LiveRun> run;
    double bareSeconds = 0.0;
    std::uint64_t steadyAllocations = 0;
    double broken = 0.0, coins = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        run.reset();
        run.emplace(LiveRun::Settings{});
        // The scene's load is not timed, the template copies it has made ahead included.
        run->Harness().engine().GetSystem<rt::TemplatePool>().MakeCopiesAheadNow();
        state.ResumeTiming();
        std::uint64_t allocationsAtSteady = 0;
        for (int frame = 0; frame < kRunFrames; ++frame) {
            if (frame == kSteadyFrom) allocationsAtSteady = BeginSteadyFrames();
            run->Frame();
        }
        state.PauseTiming();
        steadyAllocations += EndSteadyFrames(allocationsAtSteady);
        bareSeconds += BareWorldSeconds(*run);
        broken += run->Broken();
        coins += run->Coins();
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["x_realtime"] =
        benchmark::Counter(kRunSeconds, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["goal_x_realtime"] = kGoalTimesRealTime;
    state.counters["bare_box2d_x_realtime"] = runs * kRunSeconds / bareSeconds;
    state.counters["allocs_per_frame"] =
        static_cast<double>(steadyAllocations) / (runs * (kRunFrames - kSteadyFrom));
    state.counters["broken_per_run"] = broken / runs;
    state.counters["coins_per_run"] = coins / runs;
}

// Every frame drawn to a 540 x 960 offscreen picture with the software renderer, from the
// scene's start: the worst frame of the first 10 s after the first (which loads the scene) and
// the frames per second over all frames but the first.
void LiveRunDrawn(benchmark::State& state) {
    std::optional<LiveRun> run;
    double worstMs = 0.0, firstMs = 0.0, drawnSeconds = 0.0;
    std::uint64_t steadyAllocations = 0, steadySdlAllocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        run.reset();
        run.emplace(LiveRun::Settings{.drawn = true});
        state.ResumeTiming();
        std::uint64_t allocationsAtSteady = 0, sdlAllocationsAtSteady = 0;
        for (int frame = 0; frame < kDrawnFrames; ++frame) {
            if (frame == kSteadyFrom) {
                allocationsAtSteady = BeginSteadyFrames();
                sdlAllocationsAtSteady = rt::HeapCounter::SdlAllocations();
            }
            const Clock::time_point start = Clock::now();
            run->Frame();
            const double seconds = Seconds(Clock::now() - start);
            if (frame == 0)
                firstMs = std::max(firstMs, seconds * 1e3);
            else
                drawnSeconds += seconds;
            if (frame > 0 && frame < kWorstFrameWithin) worstMs = std::max(worstMs, seconds * 1e3);
        }
        steadyAllocations += EndSteadyFrames(allocationsAtSteady);
        steadySdlAllocations += rt::HeapCounter::SdlAllocations() - sdlAllocationsAtSteady;
    }
    const double runs = static_cast<double>(state.iterations());
    const double steadyFrames = runs * (kDrawnFrames - kSteadyFrom);
    state.counters["worst_frame_ms"] = worstMs;
    state.counters["budget_ms"] = kFrameBudgetMs;
    state.counters["first_frame_ms"] = firstMs;
    state.counters["fps"] = runs * (kDrawnFrames - 1) / drawnSeconds;
    state.counters["goal_fps"] = kGoalDrawnFps;
    state.counters["one_core_goal_fps"] = kGoalDrawnFpsOneCore;
    state.counters["allocs_per_frame"] = static_cast<double>(steadyAllocations) / steadyFrames;
    state.counters["sdl_allocs_per_frame"] = static_cast<double>(steadySdlAllocations) / steadyFrames;
}

// A new player's loop drawn, as assets/input/journey.json plays it from a fresh data directory,
// with a small tank: the start screen, the tutorial's pages, the run, its game-over panel and, on
// PLAY AGAIN, the booster selection. The frames that bring a scene, the one whose end replaces
// the old scene and the first one that draws the new scene, are reported apart from the rest;
// of those, the opening scene's first frame, which has no frame before it to make anything
// ahead in, apart from the scene changes too.
void SceneChangesDrawn(benchmark::State& state) {
    double worstMs = 0.0, worstLoadMs = 0.0, openingMs = 0.0, worstChangeMs = 0.0;
    int changes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<LiveRun> run;
        run.emplace(LiveRun::Settings{
            .startFuel = kJourneyTank, .drawn = true, .scene = "Startscreen", .script = "journey.json"});
        const rt::Engine& engine = run->Harness().engine();
        state.ResumeTiming();
        bool bringsScene = true;  // the first frame draws the opening scene
        for (int frame = 0; frame < kJourneyFrames; ++frame) {
            const std::string scene = engine.CurrentSceneName();
            const Clock::time_point start = Clock::now();
            run->Frame();
            const double ms = Seconds(Clock::now() - start) * 1e3;
            const bool replaces = engine.CurrentSceneName() != scene;
            if (replaces) ++changes;
            double& worst = bringsScene || replaces ? worstLoadMs : worstMs;
            worst = std::max(worst, ms);
            double& load = frame == 0 ? openingMs : worstChangeMs;
            if (bringsScene || replaces) load = std::max(load, ms);
            bringsScene = replaces;
            // As the game does for a player once its first scene has asked for its sounds.
            if (frame == 0) rt::AudioClip::RenderEveryRecipeAhead();
        }
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    state.counters["worst_frame_ms"] = worstMs;
    state.counters["budget_ms"] = kFrameBudgetMs;
    state.counters["worst_load_frame_ms"] = worstLoadMs;
    state.counters["opening_frame_ms"] = openingMs;
    state.counters["worst_scene_change_frame_ms"] = worstChangeMs;
    state.counters["scene_changes"] = static_cast<double>(changes) / static_cast<double>(state.iterations());
}

// Times one frame per iteration, with the heap allocations of those frames.
template <class Frame>
void TimeSteadyFrames(benchmark::State& state, Frame frame) {
    const std::uint64_t allocationsBefore = BeginSteadyFrames();
    for (auto _ : state)
        frame();
    state.counters["allocs_per_frame"] =
        static_cast<double>(EndSteadyFrames(allocationsBefore)) / static_cast<double>(state.iterations());
    state.counters["fps"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
}

// The game-over screen, drawn, a second after the run ended: one frame per iteration.
void GameOverScreen(benchmark::State& state) {
    LiveRun run(LiveRun::Settings{.startFuel = 3.0f, .drawn = true});
    while (!GameManager::instance()->IsGameOver())
        run.Frame();
    for (int i = 0; i < 60; ++i)
        run.Frame();
    TimeSteadyFrames(state, [&] { run.Frame(); });
}

// The start screen "Startscreen", drawn, past its first 10 s: one frame per iteration.
void StartScreen(benchmark::State& state) {
    rt::Log::SetLevel(rt::LogLevel::Error);
    rt::Random::Seed(1);
    rt::Harness harness;
    harness.clock().Set(LiveRun::kFrameSeconds);
    rt::RenderSystem& render = harness.engine().GetSystem<rt::RenderSystem>();
    render.UseOffscreenTarget(rt::Screen::kDefaultWidth, rt::Screen::kDefaultHeight);
    render.SetDrawing(true);
    harness.LoadSceneFile("Startscreen");
    for (int i = 0; i < kSteadyFrom; ++i)
        harness.Frame();
    TimeSteadyFrames(state, [&] { harness.Frame(); });
}

}  // namespace

BENCHMARK(LiveRunHeadless)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(LiveRunDrawn)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SceneChangesDrawn)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(GameOverScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(StartScreen)->Unit(benchmark::kMicrosecond);
