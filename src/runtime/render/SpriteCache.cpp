#include "runtime/render/SpriteCache.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "runtime/core/Log.hpp"

namespace rt {

SpriteCache::Raster SpriteCache::Get(const Sprite& sprite, float scale) {
    if (!sprite) return {};
    const Vec2 size = sprite.PixelSize();
    scale = std::min(scale, kLargestSide / std::max(size.x, size.y));
    const int step =
        static_cast<int>(std::ceil(kStepsPerDoubling * std::log2(std::max(scale, 1e-3f)) - 1e-4f));
    const std::pair<const void*, int> key{&sprite.SvgText(), step};
    auto it = entries_.find(key);
    if (it == entries_.end())
        it = entries_.emplace(key, Rasterise(sprite, std::exp2(static_cast<float>(step) / kStepsPerDoubling)))
                 .first;
    return {it->second.texture.get(), it->second.scale};
}

SpriteCache::Entry SpriteCache::Rasterise(const Sprite& sprite, float scale) const {
    const std::string& svg = sprite.SvgText();
    const Vec2 size = sprite.PixelSize();
    const int width = std::max(1, static_cast<int>(std::ceil(size.x * scale)));
    const int height = std::max(1, static_cast<int>(std::ceil(size.y * scale)));
    SDL_RWops* source = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SurfacePtr surface(IMG_LoadSizedSVG_RW(source, width, height));
    SDL_RWclose(source);
    if (!surface) {
        Log::Error("sprite " + sprite.Name() + " cannot be rasterised: " + IMG_GetError());
        return {nullptr, scale};
    }
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!texture) {
        Log::Error("sprite " + sprite.Name() + " cannot become a texture: " + SDL_GetError());
        return {nullptr, scale};
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    // The rasteriser fits the picture into the box; the texture's real width tells the scale.
    return {std::move(texture), static_cast<float>(surface->w) / size.x};
}

}  // namespace rt
