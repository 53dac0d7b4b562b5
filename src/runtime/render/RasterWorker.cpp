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
    return std::clamp(cores - 1, 1, kMostThreads);
}
}  // namespace

RasterWorker::Result RasterWorker::Rasterise(const Sprite& sprite, int width, int height) {
    const std::string& svg = sprite.SvgText();
    SDL_RWops* source = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SurfacePtr surface(IMG_LoadSizedSVG_RW(source, width, height));
    SDL_RWclose(source);
    if (!surface) return {nullptr, IMG_GetError()};
    return {std::move(surface), ""};
}

RasterWorker::RasterWorker() : worker_(ThreadCount()) {}

void RasterWorker::Request(const Key& key, const Sprite& sprite, int width, int height) {
    worker_.Request(key, [sprite, width, height] { return Rasterise(sprite, width, height); });
}

std::optional<RasterWorker::Result> RasterWorker::Take(const Key& key) {
    return worker_.Take(key);
}

bool RasterWorker::IsRequested(const Key& key) {
    return worker_.IsRequested(key);
}

int RasterWorker::Requested() {
    return worker_.Requested();
}

}  // namespace rt
