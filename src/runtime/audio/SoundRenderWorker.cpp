#include "runtime/audio/SoundRenderWorker.hpp"

#include <algorithm>
#include <stdexcept>

#include "runtime/audio/SoundSynth.hpp"

namespace rt {
namespace {
// The browser build has no threads: there a queued sound stays queued until its first play,
// which renders it on the calling thread, as Take does with any job not yet begun.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kHasThreads = false;
#else
constexpr bool kHasThreads = true;
#endif
}  // namespace

SoundRenderWorker::Result SoundRenderWorker::Render(const std::string& name, const std::string& text) {
    try {
        return {std::make_shared<const AudioClip::Samples>(SoundSynth::Render(text, name)), ""};
    } catch (const std::runtime_error& e) {
        return {std::make_shared<const AudioClip::Samples>(), e.what()};
    }
}

SoundRenderWorker& SoundRenderWorker::Shared() {
    static SoundRenderWorker worker;
    return worker;
}

SoundRenderWorker::~SoundRenderWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void SoundRenderWorker::Request(const std::string& key, const std::string& name, const std::string& text) {
    {
        std::lock_guard lock(mutex_);
        if (!jobs_.try_emplace(key, Job{name, text, Job::State::Queued, {}}).second) return;
        queue_.push_back(key);
        if (kHasThreads && !thread_.joinable()) thread_ = std::thread(&SoundRenderWorker::Work, this);
    }
    changed_.notify_all();
}

std::optional<SoundRenderWorker::Result> SoundRenderWorker::Take(const std::string& key) {
    std::unique_lock lock(mutex_);
    auto it = jobs_.find(key);
    if (it == jobs_.end()) return std::nullopt;
    if (it->second.state == Job::State::Queued) {
        // Needed now: rendering it here beats waiting behind the rest of the queue.
        Job job = std::move(it->second);
        jobs_.erase(it);
        std::erase(queue_, key);
        lock.unlock();
        return Render(job.name, job.text);
    }
    changed_.wait(lock, [&] { return it->second.state == Job::State::Done; });
    Result result = std::move(it->second.result);
    jobs_.erase(it);
    return result;
}

void SoundRenderWorker::DropQueued() {
    std::unique_lock lock(mutex_);
    for (const std::string& key : queue_)
        jobs_.erase(key);
    queue_.clear();
    changed_.wait(lock, [this] { return NoneRendering(); });
}

bool SoundRenderWorker::Idle() {
    std::lock_guard lock(mutex_);
    return queue_.empty() && NoneRendering();
}

bool SoundRenderWorker::NoneRendering() const {
    return std::ranges::none_of(jobs_,
                                [](const auto& job) { return job.second.state == Job::State::Rendering; });
}

void SoundRenderWorker::Work() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        const std::string key = queue_.front();
        queue_.pop_front();
        Job& job = jobs_.at(key);
        job.state = Job::State::Rendering;
        lock.unlock();
        Result result = Render(job.name, job.text);
        lock.lock();
        job.result = std::move(result);
        job.state = Job::State::Done;
        changed_.notify_all();
    }
}

}  // namespace rt
