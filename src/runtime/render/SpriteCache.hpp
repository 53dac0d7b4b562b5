#pragma once

#include <map>
#if __has_include(<memory_resource>)
#include <memory_resource>
#endif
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
// being made). A raster first needed as it is drawn, still queued, is made on the frame's thread:
// waiting for it behind the workers' queue held a scene's first frame up for tens of
// milliseconds. Entries are kept for good, in capacity reserved with the cache: a new size allocates
// nothing on the frame's thread until the cache holds more sizes than a scene brings.
class SpriteCache {
  public:
    struct Raster {
        SDL_Texture* texture = nullptr;
        float scale = 1.0f;  // texture pixels per SVG pixel
    };

    // `keepPixels`: each texture keeps a copy of its pixels for a Blitter.
    SpriteCache(SDL_Renderer* renderer, bool keepPixels) : renderer_(renderer), worker_(keepPixels) {}

    // A texture with at least `scale` texture pixels per SVG pixel (fewer only for huge sizes).
    // While only what is ready is drawn, none (nothing drawn) for a raster not ready in time.
    Raster Get(const Sprite& sprite, float scale);
    // On: a frame never waits for a raster. One a worker is making is drawn from the frame after it
    // is done; one still queued is made on the frame's thread when it is small and the frame has
    // made less than its share of rasters yet, else left to the workers. Off (the default), every
    // raster drawn is complete: waited for, or made as it is drawn. A game shown to a player turns
    // it on, except for a frame whose picture is kept (a screenshot).
    void DrawOnlyWhatIsReady(bool on) { onlyWhatIsReady_ = on; }
    // Starts making, off the frame, the raster that Get(sprite, scale) would return.
    void Warm(const Sprite& sprite, float scale);
    // Warms every raster that scales from `smallest` to `largest` would use (a shrinking
    // particle's).
    void WarmBetween(const Sprite& sprite, float smallest, float largest);
    // Makes the textures of up to `count` rasters the workers have finished, before anything
    // draws them: a scene's first frame then finds them made. Called once a frame.
    void UploadMadeAhead(int count);
    // Rasters made or being made.
    int TextureCount() const { return static_cast<int>(entries_.size()); }

  private:
    static constexpr int kStepsPerDoubling = 8;
    // What the frame's thread rasterises itself while only what is ready is drawn: rasters of up
    // to this many pixels (a button, an icon; a big picture can take tens of milliseconds), until
    // it has spent this long on them in the frame.
    static constexpr int kMostPixelsMadeInFrame = 256 * 256;
    static constexpr double kFrameShareSeconds = 0.003;
    static constexpr float kLargestSide = 4096.0f;
    // A whole run, with every particle's shrinking steps, holds some three hundred sizes.
    static constexpr size_t kEntriesAhead = 1024;
    struct Entry {
        TexturePtr texture;
        float scale = 1.0f;
        std::unique_ptr<Blitter::Image> pixels;
        // The sprite of a raster requested from the workers whose texture is not made yet.
        Sprite requested;
    };
    // Where the raster for `scale` is kept, and the step's own scale it is made at.
    struct Step {
        RasterWorker::Key key;
        float scale;
    };
    static Step StepFor(const Sprite& sprite, float scale);
    static std::pair<int, int> PixelsAt(const Sprite& sprite, float scale);
    // The entry of a step, its raster requested from the workers when the step is new.
    Entry& EntryFor(const Sprite& sprite, const Step& step);
    // The texture of a requested raster, once the workers have made it.
    void MakeTexture(const RasterWorker::Key& key, Entry& entry);
    // Whether a requested raster can be drawn in this frame while only what is ready is drawn.
    bool ReadyInTime(const RasterWorker::Key& key, const Entry& entry);

    SDL_Renderer* renderer_;
#if __has_include(<memory_resource>)
    // Declared before the entries, which go first.
    std::pmr::monotonic_buffer_resource entryRoom_{kEntriesAhead *
                                                   sizeof(std::pair<RasterWorker::Key, Entry>) * 2};
    std::pmr::map<RasterWorker::Key, Entry> entries_{&entryRoom_};
#else
    // The browser build's standard library has no memory resources: its entries use the heap.
    std::map<RasterWorker::Key, Entry> entries_;
#endif
    int requested_ = 0;  // entries whose texture is not made yet
    bool onlyWhatIsReady_ = false;
    double madeInFrameSeconds_ = 0.0;  // rasterising on the frame's thread since the last upload
    // Declared last: destroyed first, so no raster is still being made for this cache.
    RasterWorker worker_;
};

}  // namespace rt
