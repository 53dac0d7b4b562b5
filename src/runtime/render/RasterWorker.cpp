#include "runtime/render/RasterWorker.hpp"

#include <SDL_image.h>

#include <algorithm>

namespace rt {
namespace {
// The browser build has no threads: there every raster is made at its first drawing.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kHasThreads = false;
#else
constexpr bool kHasThreads = true;
#endif
// A few threads make a scene's pictures side by side while leaving the frame its own core.
constexpr int kMostThreads = 3;
}  // namespace

RasterWorker::Result RasterWorker::Rasterise(const Sprite& sprite, int width, int height) {
    const std::string& svg = sprite.SvgText();
    SDL_RWops* source = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SurfacePtr surface(IMG_LoadSizedSVG_RW(source, width, height));
    SDL_RWclose(source);
    if (!surface) return {nullptr, IMG_GetError()};
    return {std::move(surface), ""};
}

int RasterWorker::ThreadCount() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, kMostThreads);
}

RasterWorker::~RasterWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    changed_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

void RasterWorker::Request(const Key& key, const Sprite& sprite, int width, int height) {
    if (!kHasThreads) return;
    {
        std::lock_guard lock(mutex_);
        if (!jobs_.try_emplace(key, Job{sprite, width, height, Job::State::Queued, {}}).second) return;
        queue_.push_back(key);
        if (threads_.empty())
            for (int i = 0; i < ThreadCount(); ++i)
                threads_.emplace_back(&RasterWorker::Work, this);
    }
    changed_.notify_all();
}

std::optional<RasterWorker::Result> RasterWorker::Take(const Key& key) {
    std::unique_lock lock(mutex_);
    auto it = jobs_.find(key);
    if (it == jobs_.end()) return std::nullopt;
    if (it->second.state == Job::State::Queued) {
        // Needed now: making it here beats waiting behind the rest of the queue.
        Job job = std::move(it->second);
        jobs_.erase(it);
        std::erase(queue_, key);
        lock.unlock();
        return Rasterise(job.sprite, job.width, job.height);
    }
    changed_.wait(lock, [&] { return it->second.state == Job::State::Done; });
    Result result = std::move(it->second.result);
    jobs_.erase(it);
    return result;
}

int RasterWorker::Requested() {
    std::lock_guard lock(mutex_);
    return static_cast<int>(jobs_.size());
}

void RasterWorker::Work() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        const Key key = queue_.front();
        queue_.pop_front();
        Job& job = jobs_.at(key);
        job.state = Job::State::Rendering;
        lock.unlock();
        Result result = Rasterise(job.sprite, job.width, job.height);
        lock.lock();
        job.result = std::move(result);
        job.state = Job::State::Done;
        changed_.notify_all();
    }
}

}  // namespace rt
