/*
 * Keeps textures of sprites by picture and size step. The first request for a step hands the
 * raster to the worker and marks the entry through `requested`; UploadMadeAhead or Get later takes
 * the result, makes the texture and clears the mark. Warming only places requests, so that a later
 * Get may find its raster made.
 */
#include "runtime/render/SpriteCache.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "runtime/core/Log.hpp"

namespace rt {

SpriteCache::Step SpriteCache::StepFor(const Sprite& sprite, float scale) {
    const Vec2 size = sprite.PixelSize();
    scale = std::min(scale, kLargestSide / std::max(size.x, size.y));
    // Rounding up picks a raster no smaller than asked for, bar the tolerance: 1e-4 is taken off
    // first so that a scale meant to lie on a step does not climb to the next through rounding
    // error.
    const int step =
        static_cast<int>(std::ceil(kStepsPerDoubling * std::log2(std::max(scale, 1e-3f)) - 1e-4f));
    // The text's address stands for the picture in the key, so sprites sharing their data share
    // rasters.
    return {{&sprite.SvgText(), step}, std::exp2(static_cast<float>(step) / kStepsPerDoubling)};
}

std::pair<int, int> SpriteCache::PixelsAt(const Sprite& sprite, float scale) {
    const Vec2 size = sprite.PixelSize();
    return {std::max(1, static_cast<int>(std::ceil(size.x * scale))),
            std::max(1, static_cast<int>(std::ceil(size.y * scale)))};
}

SpriteCache::Raster SpriteCache::Get(const Sprite& sprite, float scale) {
    if (!sprite) return {};
    const Step step = StepFor(sprite, scale);
    Entry& entry = EntryFor(sprite, step);
    if (entry.requested) {
        // The entry keeps its mark here, so a later call tries again.
        if (onlyWhatIsReady_ && !ReadyInTime(step.key, entry)) return {};
        const auto start = std::chrono::steady_clock::now();
        MakeTexture(step.key, entry);
        madeInFrameSeconds_ +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    return {entry.texture.get(), entry.scale};
}

bool SpriteCache::ReadyInTime(const RasterWorker::Key& key, const Entry& entry) {
    // Without worker threads nothing but the frame makes a raster: it makes each as it is drawn.
    if (!RasterWorker::kMakesAhead || worker_.IsMade(key)) return true;
    // The time is checked before a raster is made, so the last one may overrun the share; the
    // pixel limit below bounds its size.
    if (worker_.IsBeingMade(key) || madeInFrameSeconds_ >= kFrameShareSeconds) return false;
    const auto [width, height] = PixelsAt(entry.requested, entry.scale);
    return width * height <= kMostPixelsMadeInFrame;
}

void SpriteCache::Warm(const Sprite& sprite, float scale) {
    if (sprite) EntryFor(sprite, StepFor(sprite, scale));
}

SpriteCache::Entry& SpriteCache::EntryFor(const Sprite& sprite, const Step& step) {
    // Looked up first: every copy of a template asks again, and most steps are made already.
    auto [it, added] = entries_.try_emplace(step.key);
    // Only a new entry places a request, so `requested_` equals the number of marked entries.
    if (added) {
        const auto [width, height] = PixelsAt(sprite, step.scale);
        worker_.Request(step.key, sprite, width, height);
        it->second.scale = step.scale;
        it->second.requested = sprite;
        ++requested_;
    }
    return it->second;
}

void SpriteCache::UploadMadeAhead(int count) {
    // Get adds to this time, so this call is what opens a new frame's share.
    madeInFrameSeconds_ = 0.0;
    for (auto it = entries_.begin(); it != entries_.end() && requested_ > 0 && count > 0; ++it)
        if (it->second.requested && worker_.IsMade(it->first)) {
            MakeTexture(it->first, it->second);
            --count;
        }
}

void SpriteCache::WarmBetween(const Sprite& sprite, float smallest, float largest) {
    if (!sprite || !std::isfinite(smallest) || !std::isfinite(largest) || smallest <= 0.0f) return;
    // Scales a step apart, so that each step of the range is met once; bounded, as the steps are.
    const float stepFactor = std::exp2(1.0f / kStepsPerDoubling);
    // Running one factor past `largest`, capped to it, also reaches its own step: with a factor of
    // 2, 1 to 3 warms 1, 2 and 3.
    for (float scale = smallest; scale < largest * stepFactor && scale < kLargestSide; scale *= stepFactor)
        Warm(sprite, std::min(scale, largest));
}

void SpriteCache::MakeTexture(const RasterWorker::Key& key, Entry& entry) {
    // Moving the sprite out clears the mark before anything can fail, so a failure is logged once
    // and Get then returns a null texture without trying again.
    const Sprite sprite = std::move(entry.requested);
    --requested_;
    std::optional<RasterWorker::Result> made = worker_.Take(key);
    if (!made || !made->surface) {
        Log::Error("sprite " + sprite.Name() +
                   " cannot be rasterised: " + (made ? made->error : "not requested"));
        return;
    }
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, made->surface.get()));
    if (!texture) {
        Log::Error("sprite " + sprite.Name() + " cannot become a texture: " + SDL_GetError());
        return;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    // Attached while `texture` still holds the pointer; the next line empties it.
    entry.pixels = Blitter::Image::Attach(texture.get(), *made->surface, std::move(made->pixels));
    entry.texture = std::move(texture);
    // The rasteriser fits the picture into the box; the texture's real width tells the scale.
    entry.scale = static_cast<float>(made->surface->w) / sprite.PixelSize().x;
}

}  // namespace rt
