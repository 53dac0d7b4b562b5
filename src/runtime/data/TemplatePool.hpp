#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/core/EngineSystem.hpp"

namespace rt {

class Prefab;
class PooledCopy;

// Template copies kept for reuse, so that a copy made in play (a hazard, a burst, a coin) builds
// and allocates nothing once the template has had as many copies at once as it needs.
//
// How it works: Prefab::Instantiate takes a copy from here. The first copies of a template are
// built from its data as before, and each keeps a copy of every component's state as built
// (PooledCopy). Every object of a pooled copy names that copy as its recycler: the engine
// destroys it as any object (OnDisable, OnDestroy, routines stopped, handles to it absent from
// then on) but, at the end of the frame, hands it back instead of freeing it. When all its
// objects are back the copy is idle; the next Instantiate of the template restores it (header,
// transform and parent of every object, every component's fields, the lifecycle of a new
// component) and the engine adopts it as it adopts a fresh one: Awake, OnEnable and Start run
// again, bodies, fixtures and routines are made again, in the order a fresh copy would have.
//
// A template is pooled only when every component type in it can copy its state (the registry
// says so); others are built fresh each time. A copy that had a component destroyed or added on
// its own is not reused: it is freed once all of it is destroyed. At most kMostIdleCopies idle
// copies are kept per template; one more is freed.
class TemplatePool : public EngineSystem {
  public:
    static constexpr size_t kMostIdleCopies = 32;
    // Copies of every template a scene names, built when it loads: enough for what a run has
    // in play at once of most templates (a few of one meteor, a burst or two).
    static constexpr size_t kCopiesReadyAtLoad = 3;

    TemplatePool();
    ~TemplatePool() override;

    // Every copy built is made ready off-stage by the engine's parts (Engine::PrepareOffstage).
    // An off-stage copy of the template in its template state, for the engine to adopt; null
    // when the template is not pooled. Throws LoadError if the template cannot be read.
    PooledCopy* Take(const Prefab& prefab);
    // Builds idle copies until the template has `count` copies, idle or in play (none for a
    // template not pooled).
    void Reserve(const Prefab& prefab, size_t count);
    // Readies the named templates and those they name in turn, when a scene loads: copies
    // built (kCopiesReadyAtLoad each) and what they need to be drawn made ready.
    void PrepareFor(const std::vector<std::string>& templateNames);
    // How many copies of the template exist, idle or in play, and how many are idle.
    size_t CopyCount(const std::string& templateName) const;
    size_t IdleCount(const std::string& templateName) const;

    // From PooledCopy: all of a copy's objects are back.
    void CopyIdle(PooledCopy& copy, const std::string& templateName);
    void EndFrame() override;
    // Copies made from older template data are not reused: idle ones are freed, those in play
    // once they are destroyed.
    void Forget();

  private:
    struct Shelf {
        bool pooled = true;
        std::vector<std::unique_ptr<PooledCopy>> copies;
        std::vector<PooledCopy*> idle;
    };
    Shelf& ShelfFor(const Prefab& prefab);
    PooledCopy* Build(const Prefab& prefab, Shelf& shelf);
    static void Release(Shelf& shelf, PooledCopy& copy, std::vector<std::unique_ptr<PooledCopy>>& into);

    // Template data changes only in tests (Prefab::Define) and with the assets directory.
    void ForgetIfTemplatesChanged();

    std::unordered_map<std::string, Shelf> shelves_;
    std::uint64_t templatesSeen_ = 0;
    // Copies let go of while their last object came back: freed at the end of the frame.
    std::vector<std::unique_ptr<PooledCopy>> released_;
};

}  // namespace rt
