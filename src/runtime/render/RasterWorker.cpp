/*
 * Turns a sprite's SVG text into a surface of a requested size, on worker threads or on the
 * caller's. Rasterise first tries the prepared cache, when that is on, and otherwise runs the SVG
 * rasteriser and keeps the outcome for a later launch. Request wraps that call in a job for the
 * worker and Take collects its result. The helpers work only on their arguments and the cache, so
 * jobs share no state of this class.
 */
#include "runtime/render/RasterWorker.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <thread>
#include <vector>

#include "runtime/core/PreparedCache.hpp"

namespace rt {
namespace {
// A few threads make a scene's pictures side by side while leaving the frame its own core.
constexpr int kMostThreads = 3;

// One core is left free: 4 cores give 3 threads, 2 give 1, and 16 still give 3.
// hardware_concurrency may return 0 when the number is unknown, which the clamp turns into 1.
int ThreadCount() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, kMostThreads);
}

// A kept raster: its pixel format and size, then its rows, four bytes a pixel, without padding.
struct KeptRaster {
    std::uint32_t format;
    std::int32_t width;
    std::int32_t height;
};

// Both Keep and KeptSurface size rows as width times four, so any other format is neither written
// nor accepted.
bool IsFourBytesAPixel(std::uint32_t format) {
    return format == SDL_PIXELFORMAT_ABGR8888 || format == SDL_PIXELFORMAT_ARGB8888 ||
           format == SDL_PIXELFORMAT_RGBA8888 || format == SDL_PIXELFORMAT_BGRA8888;
}

// The size is part of the key, with an "x" between the numbers so that 12x3 and 1x23 stay apart.
std::uint64_t KeyOf(const Sprite& sprite, int width, int height) {
    return PreparedCache::KeyOf("raster", sprite.SvgText(),
                                std::to_string(width) + "x" + std::to_string(height));
}

// The raster a launch before this one made for the box, when the cache holds it whole: a size
// within the box, a format of four bytes a pixel and exactly its rows.
SurfacePtr KeptSurface(std::uint64_t key, int width, int height) {
    // The largest entry the box allows: for 100 x 50, the header plus 20000 bytes of pixels.
    const std::size_t most = sizeof(KeptRaster) + static_cast<std::size_t>(width) * height * 4;
    const std::optional<std::vector<std::byte>> kept = PreparedCache::Read(key, most);
    if (!kept || kept->size() < sizeof(KeptRaster)) return nullptr;
    KeptRaster raster;
    std::memcpy(&raster, kept->data(), sizeof raster);
    // Checked before the surface is made, since the header's numbers decide how much is allocated
    // and copied below. An entry that fails counts as absent, and Rasterise makes the raster anew.
    if (!IsFourBytesAPixel(raster.format) || raster.width < 1 || raster.width > width || raster.height < 1 ||
        raster.height > height ||
        kept->size() != sizeof raster + static_cast<std::size_t>(raster.width) * raster.height * 4)
        return nullptr;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, raster.width, raster.height, 32, raster.format));
    if (!surface) return nullptr;
    const std::size_t row = static_cast<std::size_t>(raster.width) * 4;
    // Row by row, because a surface's pitch may be wider than its pixels while kept rows are
    // packed.
    for (int y = 0; y < raster.height; ++y)
        std::memcpy(static_cast<std::byte*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch,
                    kept->data() + sizeof raster + y * row, row);
    return surface;
}

void Keep(std::uint64_t key, const SDL_Surface& surface) {
    const KeptRaster raster{surface.format->format, surface.w, surface.h};
    if (!IsFourBytesAPixel(raster.format)) return;
    const std::size_t row = static_cast<std::size_t>(surface.w) * 4;
    std::vector<std::byte> bytes(sizeof raster + row * surface.h);
    std::memcpy(bytes.data(), &raster, sizeof raster);
    for (int y = 0; y < surface.h; ++y)
        std::memcpy(
            bytes.data() + sizeof raster + y * row,
            static_cast<const std::byte*>(surface.pixels) + static_cast<std::size_t>(y) * surface.pitch, row);
    PreparedCache::Write(key, bytes);
}

// SDL reads the text in place without copying it, so the sprite must outlive the call. The loader
// leaves the source open, hence the close here.
SurfacePtr Rasterised(const Sprite& sprite, int width, int height) {
    const std::string& svg = sprite.SvgText();
    SDL_RWops* source = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SurfacePtr surface(IMG_LoadSizedSVG_RW(source, width, height));
    SDL_RWclose(source);
    return surface;
}

}  // namespace

RasterWorker::Result RasterWorker::Rasterise(const Sprite& sprite, int width, int height,
                                             bool blitterPixels) {
    const bool cached = PreparedCache::IsOn();
    const std::uint64_t key = cached ? KeyOf(sprite, width, height) : 0;
    SurfacePtr surface = cached ? KeptSurface(key, width, height) : nullptr;
    if (!surface) {
        surface = Rasterised(sprite, width, height);
        // SDL keeps its error text per thread, so it is read here, on the thread that failed, and
        // travels with the result.
        if (!surface) return {nullptr, IMG_GetError(), nullptr};
        if (cached) Keep(key, *surface);
    }
    // Copied before the surface is moved into the result, and for cached and new rasters alike.
    std::unique_ptr<Blitter::Image> pixels = blitterPixels ? Blitter::Image::CopyOf(*surface) : nullptr;
    return {std::move(surface), "", std::move(pixels)};
}

RasterWorker::RasterWorker(bool blitterPixels) : blitterPixels_(blitterPixels), worker_(ThreadCount()) {}

void RasterWorker::Request(const Key& key, const Sprite& sprite, int width, int height) {
    // The job holds its own copies of the sprite and the flag instead of references or this, as it
    // may run after Request has returned.
    worker_.Request(key, [sprite, width, height, pixels = blitterPixels_] {
        return Rasterise(sprite, width, height, pixels);
    });
}

// A raster that failed still comes back as a Result, with a null surface and its error; only an
// empty optional means the key was not requested.
std::optional<RasterWorker::Result> RasterWorker::Take(const Key& key) {
    return worker_.Take(key);
}

bool RasterWorker::IsRequested(const Key& key) {
    return worker_.IsRequested(key);
}

bool RasterWorker::IsMade(const Key& key) {
    return worker_.IsMade(key);
}

bool RasterWorker::IsBeingMade(const Key& key) {
    return worker_.IsBeingMade(key);
}

int RasterWorker::Requested() {
    return worker_.Requested();
}

}  // namespace rt
