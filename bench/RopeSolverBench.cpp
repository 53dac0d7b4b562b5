// One relaxation of the game's rope (35 points, 50 passes) in each width of lanes, the rope
// swinging: the anchor moves between calls, so that every pass has work to do.
#include <benchmark/benchmark.h>

#include "run/Rope.hpp"
#include "run/RopeSolver.hpp"

namespace {

void RelaxTheRope(benchmark::State& state) {
    const auto lanes = static_cast<RopeSolver::Lanes>(state.range(0));
    RopeSolver solver(Rope::segmentLength);
    for (int i = 0; i < Rope::segmentLength; ++i)
        solver.SetPoint(i, {0.3f * static_cast<float>(i % 3), -0.25f * static_cast<float>(i)});
    float x = 0.0f;
    for (auto _ : state) {
        x = x > 1.0f ? -1.0f : x + 0.01f;
        solver.Relax({x, 0.0f}, 0.25f, 0.5f, Rope::kConstraintPasses, lanes);
        benchmark::DoNotOptimize(solver.Point(Rope::segmentLength - 1));
    }
}

}  // namespace

// Arguments: the lanes, as RopeSolver::Lanes counts them (widest, four, single).
BENCHMARK(RelaxTheRope)->ArgName("lanes")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
