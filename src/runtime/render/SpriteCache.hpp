#pragma once

#include <map>
#include <utility>

#include "runtime/render/Blitter.hpp"
#include "runtime/render/RasterWorker.hpp"
#include "runtime/render/SdlHandles.hpp"
#include "runtime/render/Sprite.hpp"

namespace rt {

// Rasterised sprites for one renderer. A sprite is rasterised at the scale it is drawn, rounded
// up to one of eight steps per doubling, so that it stays sharp at any size while a sprite drawn
// at slowly changing sizes does not rasterise again every frame. A raster known to be needed soon
// can be asked for ahead: it is made on worker threads, with the Blitter's copy of its pixels,
// and its first drawing only makes the texture of it (or waits for the worker, when it is still
// being made).
class SpriteCache {
  public:
    struct Raster {
        SDL_Texture* texture = nullptr;
        float scale = 1.0f;  // texture pixels per SVG pixel
    };

    // `keepPixels`: each texture keeps a copy of its pixels for a Blitter.
    SpriteCache(SDL_Renderer* renderer, bool keepPixels)
        : renderer_(renderer), keepPixels_(keepPixels), worker_(keepPixels) {}

    // A texture with at least `scale` texture pixels per SVG pixel (fewer only for huge sizes).
    Raster Get(const Sprite& sprite, float scale);
    // Starts making, off the frame, the raster that Get(sprite, scale) would return.
    void Warm(const Sprite& sprite, float scale);
    // Warms every raster that scales from `smallest` to `largest` would use (a shrinking
    // particle's).
    void WarmBetween(const Sprite& sprite, float smallest, float largest);
    // Makes the textures of up to `count` rasters the workers have finished, before anything
    // draws them: a scene's first frame then finds them made. Called once a frame.
    void UploadMadeAhead(int count);
    // Rasters made or being made.
    int TextureCount() { return static_cast<int>(entries_.size()) + worker_.Requested(); }

  private:
    static constexpr int kStepsPerDoubling = 8;
    static constexpr float kLargestSide = 4096.0f;
    struct Entry {
        TexturePtr texture;
        float scale;
        std::unique_ptr<Blitter::Image> pixels;
    };
    // Where the raster for `scale` is kept, and the step's own scale it is made at.
    struct Step {
        RasterWorker::Key key;
        float scale;
    };
    static Step StepFor(const Sprite& sprite, float scale);
    static std::pair<int, int> PixelsAt(const Sprite& sprite, float scale);
    Entry MakeEntry(const Sprite& sprite, const Step& step);

    SDL_Renderer* renderer_;
    bool keepPixels_;
    std::map<RasterWorker::Key, Entry> entries_;
    // Rasters warmed and not yet made into textures, with what they are made of.
    struct Warming {
        Sprite sprite;
        Step step;
    };
    std::map<RasterWorker::Key, Warming> warming_;
    // Declared last: destroyed first, so no raster is still being made for this cache.
    RasterWorker worker_;
};

}  // namespace rt
