#pragma once

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <map>
#if __has_include(<memory_resource>)
#include <memory_resource>
#endif
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace rt {

// Makes results on worker threads ahead of the moment they are needed, so that a frame does not
// stall on work known to be coming. Each job is keyed; whoever needs a result takes it by its key:
// waited for while a worker makes it, made on the taking thread while still queued (that beats
// waiting behind the rest of the queue). A job must read only what it was given, never the game's
// state, so that its result is the same whichever thread makes it.
//
// A request allocates nothing once the worker has made and given out as many results as it then
// holds: entries live in a pool that takes back those taken, the queue keeps its capacity, and a `Job`
// type that keeps its captures inline (InlineFunction) needs no heap of its own.
//
// The browser build has no threads: there jobs stay queued until the game's own thread makes them,
// a few each frame (MakeNextQueued), or where they are taken.
template <class Key, class Result, class Job = std::function<Result()>>
class AheadWorker {
  public:
    explicit AheadWorker(int threads) : threadCount_(kHasThreads ? std::max(1, threads) : 0) {}
    // Drops the jobs still queued and waits for those being made.
    ~AheadWorker() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        DropQueued();
        changed_.notify_all();
        for (std::thread& thread : threads_)
            thread.join();
    }
    AheadWorker(const AheadWorker&) = delete;
    AheadWorker& operator=(const AheadWorker&) = delete;

    // Queues `job` under `key`, unless the key is queued or made already and not yet taken.
    void Request(const Key& key, Job job) {
        {
            std::lock_guard lock(mutex_);
            if (!entries_.try_emplace(key, Entry{std::move(job), State::Queued, {}}).second) return;
            queue_.push_back(key);
            while (static_cast<int>(threads_.size()) < threadCount_)
                threads_.emplace_back(&AheadWorker::Work, this);
        }
        changed_.notify_all();
    }

    // The result of a requested key, taken off the worker; none for a key not requested.
    std::optional<Result> Take(const Key& key) {
        std::unique_lock lock(mutex_);
        auto it = entries_.find(key);
        if (it == entries_.end()) return std::nullopt;
        if (it->second.state == State::Queued) {
            Job job = std::move(it->second.job);
            entries_.erase(it);
            std::erase(queue_, key);
            lock.unlock();
            return job();
        }
        changed_.wait(lock, [&] { return it->second.state == State::Done; });
        Result result = std::move(it->second.result);
        entries_.erase(it);
        return result;
    }

    // The result of a requested key, taken off the worker once a worker has made it: a job still
    // queued goes to the front of the queue and the caller waits, making nothing on its own thread
    // (what the job allocates stays off the caller's heap). Without worker threads it is made
    // here. None for a key not requested.
    std::optional<Result> TakeWhenMade(const Key& key) {
        if (!kHasThreads) return Take(key);
        std::unique_lock lock(mutex_);
        auto it = entries_.find(key);
        if (it == entries_.end()) return std::nullopt;
        if (const auto queued = std::find(queue_.begin(), queue_.end(), key); queued != queue_.end())
            std::rotate(queue_.begin(), queued, std::next(queued));
        changed_.wait(lock, [&] { return it->second.state == State::Done; });
        Result result = std::move(it->second.result);
        entries_.erase(it);
        return result;
    }

    // A requested key whose result is not made yet: queued, or being made.
    bool Pending(const Key& key) {
        std::lock_guard lock(mutex_);
        auto it = entries_.find(key);
        return it != entries_.end() && it->second.state != State::Done;
    }

    // Drops the jobs still queued and waits for those being made. A dropped job is made where its
    // result is next needed, by whoever needs it.
    void DropQueued() {
        std::unique_lock lock(mutex_);
        for (const Key& key : queue_)
            entries_.erase(key);
        queue_.clear();
        changed_.wait(lock, [this] { return NoneBeingMade(); });
    }

    // Makes the job first in the queue on the calling thread, its result kept to be taken as a
    // worker's is; false when nothing is queued. For a build without worker threads, whose frames
    // make the queued jobs a few at a time ahead of their need.
    bool MakeNextQueued() {
        std::unique_lock lock(mutex_);
        if (queue_.empty()) return false;
        MakeFront(lock);
        return true;
    }

    // Nothing queued and nothing being made.
    bool Idle() {
        std::lock_guard lock(mutex_);
        return queue_.empty() && NoneBeingMade();
    }

    // A result made and not yet taken, with its key, taken off the worker; none while none is.
    std::optional<std::pair<Key, Result>> TakeMade() {
        std::lock_guard lock(mutex_);
        const auto made = std::find_if(entries_.begin(), entries_.end(),
                                       [](const auto& entry) { return entry.second.state == State::Done; });
        if (made == entries_.end()) return std::nullopt;
        // The key is moved out of its entry, not copied: taking a result allocates nothing.
        auto entry = entries_.extract(made);
        return std::pair<Key, Result>{std::move(entry.key()), std::move(entry.mapped().result)};
    }

    // Whether `key` is requested and not yet taken; whether its result is made already; whether a
    // worker is making it now.
    bool IsRequested(const Key& key) {
        std::lock_guard lock(mutex_);
        return entries_.contains(key);
    }
    bool IsMade(const Key& key) {
        std::lock_guard lock(mutex_);
        auto it = entries_.find(key);
        return it != entries_.end() && it->second.state == State::Done;
    }
    bool IsBeingMade(const Key& key) {
        std::lock_guard lock(mutex_);
        auto it = entries_.find(key);
        return it != entries_.end() && it->second.state == State::BeingMade;
    }

    // Jobs requested and not yet taken.
    int Requested() {
        std::lock_guard lock(mutex_);
        return static_cast<int>(entries_.size());
    }

    // Whether jobs are made on worker threads at all (not so in the browser build).
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    static constexpr bool kHasThreads = false;
#else
    static constexpr bool kHasThreads = true;
#endif

  private:
    // Some twentieth of a shared core's time while the frame's thread is busy.
    static constexpr int kWorkerNiceness = 13;
    enum class State { Queued, BeingMade, Done };
    struct Entry {
        Job job;
        State state;
        Result result;
    };

    bool NoneBeingMade() const {  // with the mutex held
        return std::none_of(entries_.begin(), entries_.end(),
                            [](const auto& entry) { return entry.second.state == State::BeingMade; });
    }

    // A worker's thread runs at a lower priority than the frame's: where they share a core, the
    // frame goes first and the worker takes the time the frame leaves (a frame waiting for a result
    // leaves it all), so that work made ahead never stretches a frame. Where cores are free it runs
    // there at full speed all the same. Linux gives each thread its own priority.
    static void GiveWayToTheFrame() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kWorkerNiceness);
#endif
    }

    void Work() {
        GiveWayToTheFrame();
        std::unique_lock lock(mutex_);
        while (true) {
            changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            MakeFront(lock);
        }
    }

    // Makes the job first in the queue, the mutex let go meanwhile; `lock` holds it before and after.
    void MakeFront(std::unique_lock<std::mutex>& lock) {
        const Key key = queue_.front();
        queue_.erase(queue_.begin());
        Entry& entry = entries_.at(key);
        entry.state = State::BeingMade;
        Job job = std::move(entry.job);
        lock.unlock();
        Result result = job();
        lock.lock();
        entry.result = std::move(result);
        entry.state = State::Done;
        changed_.notify_all();
    }

    const int threadCount_;
    std::mutex mutex_;
    std::condition_variable changed_;
    // A map: entries stay put while a worker fills one in. Only touched with the mutex held.
#if __has_include(<memory_resource>)
    // Declared before the entries, which go first.
    std::pmr::unsynchronized_pool_resource entryPool_;
    std::pmr::map<Key, Entry> entries_{&entryPool_};
#else
    // The browser build's standard library has no memory resources: its entries use the heap.
    std::map<Key, Entry> entries_;
#endif
    // Short, and taken from the front a few times a frame at most: a list that keeps its capacity.
    std::vector<Key> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace rt
