// The run scene played live (see LiveRun.hpp) and drawn into a real window by the renderer SDL
// gives that window, as the game's window loop draws it, but without the loop's wait between
// frames: the frame rate the window could reach. Beside it, the same run drawn into an offscreen
// picture of the window's size in the same process, and the goal. `SDL_RENDER_DRIVER=software`
// times SDL's software renderer; `SDL_VIDEODRIVER=x11` under Xvfb times a window of an X server.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "LiveRun.hpp"
#include "runtime/core/Engine.hpp"
#include "runtime/core/HeapCounter.hpp"
#include "runtime/platform/Window.hpp"
#include "runtime/render/RenderSystem.hpp"
#include "runtime/render/Renderer.hpp"
#include "runtime/render/Screen.hpp"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kDrawnFrames = 1200;
constexpr int kSteadyFrom = 600;        // allocations are counted past the first 10 s
constexpr int kWorstFrameWithin = 600;  // the first 10 s
constexpr double kGoalDrawnFps = 300.0;
// What the offscreen run should reach on one core (run the benchmark under `taskset -c N`).
constexpr double kGoalOffscreenFpsOneCore = 2000.0;

// What one drawn run measured.
struct DrawnRun {
    double fps = 0.0;
    double worstMs = 0.0;
    double allocationsPerFrame = 0.0;
    double sdlAllocationsPerFrame = 0.0;
};

// `window`: drawn into it by its renderer; nullptr: drawn offscreen at the screen's size.
DrawnRun PlayDrawn(rt::Window* window, std::string& rendererName) {
    LiveRun run(LiveRun::Settings{});
    rt::RenderSystem& render = run.Harness().engine().GetSystem<rt::RenderSystem>();
    if (window) {
        std::string error;
        std::unique_ptr<rt::Renderer> renderer = rt::Renderer::ForWindow(window->Sdl(), error);
        if (!renderer) {
            rendererName = error;
            return {};
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(SDL_GetRenderer(window->Sdl()), &info);
        rendererName = info.name ? info.name : "";
        render.SetTarget(std::move(renderer));
    } else {
        render.UseOffscreenTarget(rt::Screen::Width(), rt::Screen::Height());
    }
    render.SetDrawing(true);
    DrawnRun result;
    double drawnSeconds = 0.0;
    std::uint64_t allocationsAtSteady = 0, sdlAllocationsAtSteady = 0;
    for (int frame = 0; frame < kDrawnFrames; ++frame) {
        if (frame == kSteadyFrom) {
            // From here on nothing should allocate: what does is traced with
            // SKORRWIND_TRACE_ALLOCATIONS (SKORRWIND_TRACE_SDL_ALLOCATIONS for SDL's).
            rt::HeapCounter::SetSteady(true);
            allocationsAtSteady = rt::HeapCounter::Allocations();
            sdlAllocationsAtSteady = rt::HeapCounter::SdlAllocations();
        }
        const Clock::time_point start = Clock::now();
        if (window) window->PumpEvents();
        run.Frame();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (frame == 0) continue;  // the first frame loads the scene
        drawnSeconds += seconds;
        if (frame < kWorstFrameWithin) result.worstMs = std::max(result.worstMs, seconds * 1e3);
    }
    rt::HeapCounter::SetSteady(false);
    constexpr double kSteadyFrames = kDrawnFrames - kSteadyFrom;
    result.allocationsPerFrame =
        static_cast<double>(rt::HeapCounter::Allocations() - allocationsAtSteady) / kSteadyFrames;
    result.sdlAllocationsPerFrame =
        static_cast<double>(rt::HeapCounter::SdlAllocations() - sdlAllocationsAtSteady) / kSteadyFrames;
    result.fps = (kDrawnFrames - 1) / drawnSeconds;
    // The renderer draws into the window and goes before it.
    render.SetTarget(nullptr);
    return result;
}

void LiveRunDrawnInWindow(benchmark::State& state) {
    std::string error;
    std::unique_ptr<rt::Window> window = rt::Window::Open(error);
    if (!window) return state.SkipWithError(("no window: " + error).c_str());
    std::string rendererName, unused;
    DrawnRun windowed, offscreen;
    for (auto _ : state) {
        windowed = PlayDrawn(window.get(), rendererName);
        if (windowed.fps == 0.0) return state.SkipWithError(rendererName.c_str());
        offscreen = PlayDrawn(nullptr, unused);
    }
    state.SetLabel(rendererName + " renderer, " + std::to_string(rt::Screen::Width()) + " x " +
                   std::to_string(rt::Screen::Height()));
    state.counters["fps"] = windowed.fps;
    state.counters["offscreen_fps"] = offscreen.fps;
    state.counters["goal_fps"] = kGoalDrawnFps;
    state.counters["offscreen_one_core_goal_fps"] = kGoalOffscreenFpsOneCore;
    state.counters["worst_frame_ms"] = windowed.worstMs;
    state.counters["offscreen_worst_frame_ms"] = offscreen.worstMs;
    state.counters["allocs_per_frame"] = windowed.allocationsPerFrame;
    state.counters["offscreen_allocs_per_frame"] = offscreen.allocationsPerFrame;
    state.counters["sdl_allocs_per_frame"] = windowed.sdlAllocationsPerFrame;
    state.counters["offscreen_sdl_allocs_per_frame"] = offscreen.sdlAllocationsPerFrame;
}

}  // namespace

BENCHMARK(LiveRunDrawnInWindow)->Unit(benchmark::kMillisecond)->Iterations(1);
