#pragma once

#include <map>
#include <utility>

#include "runtime/render/SdlHandles.hpp"
#include "runtime/render/Sprite.hpp"

namespace rt {

// Rasterised sprites for one renderer. A sprite is rasterised at the scale it is drawn, rounded
// up to one of eight steps per doubling, so that it stays sharp at any size while a sprite drawn
// at slowly changing sizes does not rasterise again every frame.
class SpriteCache {
  public:
    struct Raster {
        SDL_Texture* texture = nullptr;
        float scale = 1.0f;  // texture pixels per SVG pixel
    };

    explicit SpriteCache(SDL_Renderer* renderer) : renderer_(renderer) {}

    // A texture with at least `scale` texture pixels per SVG pixel (fewer only for huge sizes).
    Raster Get(const Sprite& sprite, float scale);
    int TextureCount() const { return static_cast<int>(entries_.size()); }

  private:
    static constexpr int kStepsPerDoubling = 8;
    static constexpr float kLargestSide = 4096.0f;
    struct Entry {
        TexturePtr texture;
        float scale;
    };
    Entry Rasterise(const Sprite& sprite, float scale) const;

    SDL_Renderer* renderer_;
    std::map<std::pair<const void*, int>, Entry> entries_;
};

}  // namespace rt
