#include "runtime/render/SpriteCache.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/core/Log.hpp"

namespace rt {

SpriteCache::Step SpriteCache::StepFor(const Sprite& sprite, float scale) {
    const Vec2 size = sprite.PixelSize();
    scale = std::min(scale, kLargestSide / std::max(size.x, size.y));
    const int step =
        static_cast<int>(std::ceil(kStepsPerDoubling * std::log2(std::max(scale, 1e-3f)) - 1e-4f));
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
    auto it = entries_.find(step.key);
    if (it == entries_.end()) {
        it = entries_.emplace(step.key, MakeEntry(sprite, step)).first;
        warming_.erase(step.key);
    }
    return {it->second.texture.get(), it->second.scale};
}

void SpriteCache::Warm(const Sprite& sprite, float scale) {
    if (!sprite) return;
    const Step step = StepFor(sprite, scale);
    // Checked first: a request copies the sprite, and every copy of a template asks again.
    if (entries_.contains(step.key) || worker_.IsRequested(step.key)) return;
    const auto [width, height] = PixelsAt(sprite, step.scale);
    worker_.Request(step.key, sprite, width, height);
    warming_.try_emplace(step.key, Warming{sprite, step});
}

void SpriteCache::UploadMadeAhead(int count) {
    for (auto it = warming_.begin(); it != warming_.end() && count > 0;) {
        if (!worker_.IsMade(it->first)) {
            ++it;
            continue;
        }
        entries_.emplace(it->first, MakeEntry(it->second.sprite, it->second.step));
        it = warming_.erase(it);
        --count;
    }
}

void SpriteCache::WarmBetween(const Sprite& sprite, float smallest, float largest) {
    if (!sprite || !std::isfinite(smallest) || !std::isfinite(largest) || smallest <= 0.0f) return;
    // Scales a step apart, so that each step of the range is met once; bounded, as the steps are.
    const float stepFactor = std::exp2(1.0f / kStepsPerDoubling);
    for (float scale = smallest; scale < largest * stepFactor && scale < kLargestSide; scale *= stepFactor)
        Warm(sprite, std::min(scale, largest));
}

SpriteCache::Entry SpriteCache::MakeEntry(const Sprite& sprite, const Step& step) {
    std::optional<RasterWorker::Result> made = worker_.Take(step.key);
    if (!made) {
        const auto [width, height] = PixelsAt(sprite, step.scale);
        made = RasterWorker::Rasterise(sprite, width, height, keepPixels_);
    }
    if (!made->surface) {
        Log::Error("sprite " + sprite.Name() + " cannot be rasterised: " + made->error);
        return {nullptr, step.scale, nullptr};
    }
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, made->surface.get()));
    if (!texture) {
        Log::Error("sprite " + sprite.Name() + " cannot become a texture: " + SDL_GetError());
        return {nullptr, step.scale, nullptr};
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    std::unique_ptr<Blitter::Image> pixels =
        Blitter::Image::Attach(texture.get(), *made->surface, std::move(made->pixels));
    // The rasteriser fits the picture into the box; the texture's real width tells the scale.
    return {std::move(texture), static_cast<float>(made->surface->w) / sprite.PixelSize().x,
            std::move(pixels)};
}

}  // namespace rt
