#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "runtime/core/AheadWorker.hpp"
#include "runtime/core/InlineFunction.hpp"
#include "runtime/render/Blitter.hpp"
#include "runtime/render/SdlHandles.hpp"
#include "runtime/render/Sprite.hpp"

namespace rt {

// Rasterises sprites on worker threads ahead of their first drawing, so that a frame does not
// stall on the rasteriser for a sprite that was known to be coming. The work is a sprite's SVG
// text and a size in, a surface out: it never touches a renderer or the game, and a raster comes
// out the same whichever thread makes it, so what is drawn never depends on thread timing. A
// request keeps its sprite and size inline: once the worker has given out a few rasters, asking
// for another allocates nothing on the asking thread.
class RasterWorker {
  public:
    using Key = std::pair<const void*, int>;
    // A surface, or the reason there is none; with `blitterPixels`, the copy of its pixels a
    // Blitter draws from (Blitter::Image::CopyOf) too.
    struct Result {
        SurfacePtr surface;
        std::string error;
        std::unique_ptr<Blitter::Image> pixels;
    };
    // Whether rasters are made on worker threads (not so in the browser build).
    static constexpr bool kMakesAhead = AheadWorker<Key, Result>::kHasThreads;
    static Result Rasterise(const Sprite& sprite, int width, int height, bool blitterPixels = false);

    // Going away drops the rasters still queued and waits for those being made. With
    // `blitterPixels`, every raster comes with its Blitter's copy.
    explicit RasterWorker(bool blitterPixels = false);

    // Queues `sprite` at width x height under `key`, unless the key is queued already.
    void Request(const Key& key, const Sprite& sprite, int width, int height);
    // The raster of a requested key, taken off the worker: waited for while it is being made,
    // made on the calling thread when still queued. None for a key not requested.
    std::optional<Result> Take(const Key& key);
    // Rasters requested and not yet taken.
    int Requested();
    // Whether `key` is requested and not yet taken; whether its raster is made already; whether a
    // worker is making it now.
    bool IsRequested(const Key& key);
    bool IsMade(const Key& key);
    bool IsBeingMade(const Key& key);

  private:
    bool blitterPixels_;
    // Room for a sprite, a size and a flag.
    using Job = InlineFunction<Result(), 32>;
    AheadWorker<Key, Result, Job> worker_;
};

}  // namespace rt
