// One whole frame of the run scene "RocketScene" (behaviours, routines, tweens, physics, contacts;
// nothing is drawn headless) with N live hazards, against a bare Box2D step over a copy of the very
// bodies the runtime's world holds at that moment. The frame benchmark also reports the ratio of
// its time to the bare step's, measured on the same bodies.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "BareWorld.hpp"
#include "hazards/LaserGate.hpp"
#include "hazards/SpaceJelly.hpp"
#include "hazards/UFO.hpp"
#include "run/Despwan.hpp"
#include "run/GameManager.hpp"
#include "run/Spawner.hpp"
#include "runtime/core/Application.hpp"
#include "runtime/core/Engine.hpp"
#include "runtime/core/Time.hpp"
#include "runtime/data/Prefab.hpp"
#include "runtime/harness/Harness.hpp"
#include "runtime/physics/PhysicsWorld.hpp"
#include "runtime/physics/Rigidbody2D.hpp"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr float kCountdownSeconds = 3.5f;
constexpr int kColumns = 10;
constexpr float kSpacing = 0.58f;
constexpr int kBareStepsForRatio = 2000;
constexpr int kFramesToFillOpponents = 60 * 600;

// A first object of each opponent class with this travel time sets the time of every later one:
// opponents that come after it stay on the field for the whole benchmark.
constexpr const char* kLingeringTempo = "100000";

// The opponents' travel time for the rest of the process, set by a first object of each class.
void MakeOpponentsLinger(rt::Harness& h) {
    UFO::tempo.Reset();
    SpaceJelly::tempo.Reset();
    LaserGate::tempo.Reset();
    for (const char* kind : {"UFO", "SpaceJelly", "LaserGate"}) {
        const std::string field = std::string(kind) == "SpaceJelly" ? "timeToBottom" : "timeTillBottom";
        h.engine().Destroy(&h.Spawn(R"({"name": "Pacer", "components": [{"type": ")" + std::string(kind) +
                                    R"(", ")" + field + R"(": )" + kLingeringTempo + "}]}"));
    }
}

// Lets the spawner release opponents until their cap is reached (the normal objects it releases
// meanwhile are cleared away afterwards).
void FillOpponentsToTheirCap(rt::Harness& h, Spawner& spawner) {
    MakeOpponentsLinger(h);
    for (int frame = 0; frame < kFramesToFillOpponents; ++frame) {
        if (spawner.CurrentAmountOpponents() >= spawner.TotalAmountOpponents()) break;
        h.Frame();
    }
}

// The run scene past its countdown, fuel no longer burning (so that no run ends during the
// benchmark), spawning off and the field cleared, and `hazards` small meteors resting on a grid in
// the upper field; with `opponentsAtCap`, as many opponents as the spawner lets live at once.
std::unique_ptr<rt::Harness> RunningScene(int hazards, bool opponentsAtCap = false) {
    rt::Application::SetPersistentDataPath(std::filesystem::temp_directory_path() / "skorrwind-bench");
    std::filesystem::create_directories(rt::Application::PersistentDataPath());
    auto h = std::make_unique<rt::Harness>();
    h->clock().Set(kFrameSeconds);
    h->LoadSceneFile("RocketScene");
    h->Seconds(kCountdownSeconds);
    GameManager& manager = *GameManager::instance();
    manager.SetLowerRate(0.0f);
    if (opponentsAtCap) FillOpponentsToTheirCap(*h, *manager.GetSpawner());
    manager.GetSpawner()->SetSpawn(false);
    // Whatever fell in since the countdown ended goes, so that the hazards are exactly the grid.
    for (rt::GameObject* root : h->engine().RootObjects())
        if (root->GetComponent<Despwan>()) h->engine().Destroy(root);
    h->Frame();
    const rt::Prefab meteor("meteor_small_1");
    for (int i = 0; i < hazards; ++i) {
        const float x = -2.6f + kSpacing * static_cast<float>(i % kColumns);
        const float y = 3.2f + kSpacing * static_cast<float>(i / kColumns);
        meteor.Instantiate({x, y, 0.0f});
    }
    h->Frame();
    return h;
}

double SecondsPerBareStep(b2World& world) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kBareStepsForRatio; ++i)
        StepBare(world);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
           kBareStepsForRatio;
}

// Meteors added one a frame, on the next places of the grid, until the world holds `bodies`
// bodies (every body of the scene counted: rocket, weight, walls, sensors). Meteors drift down
// and leave the field: a top-up before each turn keeps the count.
void TopUpBodies(rt::Harness& h, int bodies, int& placed) {
    const b2World& world = h.engine().GetSystem<rt::PhysicsWorld>().Box2D();
    const rt::Prefab meteor("meteor_small_1");
    for (; world.GetBodyCount() < bodies; ++placed) {
        const int spot = placed % (4 * kColumns);
        const float x = -2.6f + kSpacing * static_cast<float>(spot % kColumns);
        const float y = 3.2f + kSpacing * static_cast<float>(spot / kColumns);
        meteor.Instantiate({x, y, 0.0f});
        h.Frame();
    }
}

template <class Work>
double SecondsEach(int times, Work work) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < times; ++i)
        work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / times;
}

// The game's frame and a bare Box2D world of the same bodies stepping the same simulated time
// (5 steps of 0.02 s for 6 frames of 1/60 s), timed in turns in the same process, so that a load
// on the machine weighs on both; each turn copies the world as it is, and the fastest turn of
// each counts.
void GameFrameBesideBareBox2D(benchmark::State& state) {
    constexpr int kTurns = 20, kFramesPerTurn = 120;
    constexpr double kStepsPerFrame = kFrameSeconds / rt::Time::kFixedDeltaTime;
    const int bodies = static_cast<int>(state.range(0));
    auto h = RunningScene(0);
    rt::PhysicsWorld& physics = h->engine().GetSystem<rt::PhysicsWorld>();
    int placed = 0;
    double frame = 1e9, bareFrame = 1e9;
    for (auto _ : state) {
        for (int turn = 0; turn < kTurns; ++turn) {
            TopUpBodies(*h, bodies, placed);
            std::unique_ptr<b2World> bare = CopyOfWorld(physics.Box2D());
            frame = std::min(frame, SecondsEach(kFramesPerTurn, [&] { h->Frame(); }));
            bareFrame =
                std::min(bareFrame, kStepsPerFrame * SecondsEach(kFramesPerTurn, [&] { StepBare(*bare); }));
        }
    }
    state.counters["bodies"] = bodies;
    state.counters["frame_us"] = frame * 1e6;
    state.counters["bare_box2d_us"] = bareFrame * 1e6;
    state.counters["frame_per_bare_box2d"] = frame / bareFrame;
}

void RocketSceneFrame(benchmark::State& state) {
    auto h = RunningScene(static_cast<int>(state.range(0)), state.range(1) != 0);
    rt::PhysicsWorld& physics = h->engine().GetSystem<rt::PhysicsWorld>();
    const int bodies = physics.Box2D().GetBodyCount();
    std::unique_ptr<b2World> bare = CopyOfWorld(physics.Box2D());
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        h->Frame();
    const double perFrame =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / state.iterations();
    const double perBareStep = SecondsPerBareStep(*bare);
    state.counters["bodies"] = bodies;
    state.counters["opponents"] = GameManager::instance()->GetSpawner()->CurrentAmountOpponents();
    state.counters["bare_step_us"] = perBareStep * 1e6;
    // Frames of 1/60 s take 5 physics steps of 0.02 s in 6 frames.
    state.counters["frame_per_bare_step"] = perFrame / perBareStep;
    state.counters["frame_per_bare_step_time"] =
        perFrame / (perBareStep * kFrameSeconds / rt::Time::kFixedDeltaTime);
}

void BareBox2DStepOfRocketScene(benchmark::State& state) {
    auto h = RunningScene(static_cast<int>(state.range(0)), state.range(1) != 0);
    std::unique_ptr<b2World> bare = CopyOfWorld(h->engine().GetSystem<rt::PhysicsWorld>().Box2D());
    for (auto _ : state)
        StepBare(*bare);
    state.counters["bodies"] = bare->GetBodyCount();
    state.counters["contacts"] = bare->GetContactCount();
}

}  // namespace

BENCHMARK(GameFrameBesideBareBox2D)
    ->ArgName("bodies")
    ->Arg(6)
    ->Arg(20)
    ->Arg(40)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Arguments: the meteors on the grid, and whether the opponents are at their cap.
BENCHMARK(RocketSceneFrame)
    ->ArgNames({"hazards", "opponents_at_cap"})
    ->Args({0, 0})
    ->Args({20, 0})
    ->Args({100, 0})
    ->Args({20, 1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BareBox2DStepOfRocketScene)
    ->ArgNames({"hazards", "opponents_at_cap"})
    ->Args({0, 0})
    ->Args({20, 0})
    ->Args({100, 0})
    ->Args({20, 1})
    ->Unit(benchmark::kMicrosecond);
