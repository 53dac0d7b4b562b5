#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "runtime/render/SdlHandles.hpp"
#include "runtime/render/Sprite.hpp"

namespace rt {

// Rasterises sprites on worker threads ahead of their first drawing, so that a frame does not
// stall on the rasteriser for a sprite that was known to be coming. The work is a sprite's SVG
// text and a size in, a surface out: it never touches a renderer or the game, and a raster comes
// out the same whichever thread makes it, so what is drawn never depends on thread timing.
class RasterWorker {
  public:
    using Key = std::pair<const void*, int>;
    // A surface, or the reason there is none.
    struct Result {
        SurfacePtr surface;
        std::string error;
    };
    static Result Rasterise(const Sprite& sprite, int width, int height);

    RasterWorker() = default;
    // Drops the rasters still queued and waits for those being made.
    ~RasterWorker();
    RasterWorker(const RasterWorker&) = delete;
    RasterWorker& operator=(const RasterWorker&) = delete;

    // Queues `sprite` at width x height under `key`, unless the key is queued already. Without
    // threads (the browser build) nothing is queued: the raster is made where it is first needed.
    void Request(const Key& key, const Sprite& sprite, int width, int height);
    // The raster of a requested key, taken off the worker: waited for while it is being made,
    // made on the calling thread when still queued. None for a key not requested.
    std::optional<Result> Take(const Key& key);
    // Rasters requested and not yet taken.
    int Requested();

  private:
    struct Job {
        Sprite sprite;
        int width = 0;
        int height = 0;
        enum class State { Queued, Rendering, Done } state = State::Queued;
        Result result;
    };
    static int ThreadCount();
    void Work();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<Key, Job> jobs_;
    std::deque<Key> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace rt
