/*
 * Turns a sprite's SVG text into a surface of a given size, either at once through Rasterise or
 * ahead of time on a few threads. Request wraps one Rasterise call into a job under its key, and
 * the remaining methods ask worker_ about that key or collect its result.
 */
#include "runtime/render/RasterWorker.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <thread>

namespace rt {
namespace {
// A few threads make a scene's pictures side by side while leaving the frame its own core.
constexpr int kMostThreads = 3;

int ThreadCount() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // 2 cores give 1 thread and 8 give 3. An unknown core count is reported as 0, which the lower
    // bound turns into 1.
    return std::clamp(cores - 1, 1, kMostThreads);
}
}  // namespace

RasterWorker::Result RasterWorker::Rasterise(const Sprite& sprite, int width, int height,
                                             bool blitterPixels) {
    const std::string& svg = sprite.SvgText();
    // Reads the text in place, so svg has to outlive source.
    SDL_RWops* source = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SurfacePtr surface(IMG_LoadSizedSVG_RW(source, width, height));
    SDL_RWclose(source);
    if (!surface) return {nullptr, IMG_GetError(), nullptr};
    std::unique_ptr<Blitter::Image> pixels = blitterPixels ? Blitter::Image::CopyOf(*surface) : nullptr;
    return {std::move(surface), "", std::move(pixels)};
}

RasterWorker::RasterWorker(bool blitterPixels) : blitterPixels_(blitterPixels), worker_(ThreadCount()) {}

void RasterWorker::Request(const Key& key, const Sprite& sprite, int width, int height) {
    // The sprite is captured by copy, so the job does not depend on the caller's object still
    // existing when it runs.
    worker_.Request(key, [sprite, width, height, pixels = blitterPixels_] {
        return Rasterise(sprite, width, height, pixels);
    });
}

std::optional<RasterWorker::Result> RasterWorker::Take(const Key& key) {
    return worker_.Take(key);
}

bool RasterWorker::IsRequested(const Key& key) {
    return worker_.IsRequested(key);
}

bool RasterWorker::IsMade(const Key& key) {
    return worker_.IsMade(key);
}

int RasterWorker::Requested() {
    return worker_.Requested();
}

}  // namespace rt
