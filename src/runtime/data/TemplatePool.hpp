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
//
// Copies made ahead: when a scene loads, the templates it names (and those they name) get copies
// built off-stage, a few at the start of each frame, so that a hazard's first spawn finds one
// ready. Whether a spawn finds a copy made ahead or builds one changes nothing it does: only
// when the work is done.
class TemplatePool : public EngineSystem {
  public:
    static constexpr size_t kMostIdleCopies = 32;
    // Copies of every template a scene names, made ahead in the frames after it loads, beyond
    // those its load put in play: enough for what a run has in play at once of most templates (a
    // few of one meteor, a burst or two), and spares for copies that are replaced as they go (a
    // background tile made in the frame the one it replaces is destroyed, which comes back only
    // at the frame's end). A template whose copies come many at once (the labels of coins a
    // magnet pulls in together) says how many it needs in its data: "copiesMadeAhead", a whole
    // number up to kMostCopiesMadeAhead (more would not be kept idle).
    static constexpr size_t kCopiesMadeAhead = 3;
    static constexpr size_t kMostCopiesMadeAhead = kMostIdleCopies;
    static constexpr const char* kCopiesMadeAheadField = "copiesMadeAhead";
    // Made ahead per frame, at its start: a fraction of a millisecond (a little more where the
    // copies' sprites are asked for, in a drawn game), so that no frame carries the whole (the run
    // scene's templates take some hundred copies), and all are ready within a third of a second,
    // long before the run's first hazard comes down.
    static constexpr size_t kCopiesMadeAheadPerFrame = 6;

    TemplatePool();
    ~TemplatePool() override;

    // Every copy built is made ready off-stage by the engine's systems (Engine::PrepareOffstage).
    // An off-stage copy of the template in its template state, for the engine to adopt; null
    // when the template is not pooled. Throws LoadError if the template cannot be read.
    PooledCopy* Take(const Prefab& prefab);
    // Readies the named templates and those they name in turn, when a scene loads: from the
    // next frame on, copies are made ahead (CopiesMadeAheadOf each besides those in play now,
    // what they need to be drawn made ready too), the first copy of every template before the
    // second of any. A template copied in play before its turn builds its copy then, as one with
    // no idle copy does. A scene loaded later replaces the list.
    void PrepareFor(const std::vector<std::string>& templateNames);
    // How many copies of the template are made ahead: its data's "copiesMadeAhead", or
    // kCopiesMadeAhead where it has none (or cannot be read: that is reported when it is copied).
    static size_t CopiesMadeAheadOf(const Prefab& prefab);
    // Makes every copy still due ahead at once, for a benchmark that times a scene's frames
    // apart from its load.
    void MakeCopiesAheadNow();
    // How many copies of the template exist, idle or in play, and how many are idle.
    size_t CopyCount(const std::string& templateName) const;
    size_t IdleCount(const std::string& templateName) const;

    // From PooledCopy: all of a copy's objects are back.
    void CopyIdle(PooledCopy& copy, const std::string& templateName);
    // Makes this frame's share of the copies due ahead.
    void BeginFrame() override;
    void EndFrame() override;
    // Copies made from older template data are not reused: idle ones are freed, those in play
    // once they are destroyed.
    void Forget();

  private:
    struct Shelf {
        bool pooled = true;
        std::vector<std::unique_ptr<PooledCopy>> copies;
        std::vector<PooledCopy*> idle;
        // Copies in play when the scene that names the template was loaded: made ahead on top.
        size_t inPlayAtLoad = 0;
    };
    Shelf& ShelfFor(const Prefab& prefab);
    PooledCopy* Build(const Prefab& prefab, Shelf& shelf);
    static void Release(Shelf& shelf, PooledCopy& copy, std::vector<std::unique_ptr<PooledCopy>>& into);

    // Template data changes only in tests (Prefab::Define) and with the assets directory.
    void ForgetIfTemplatesChanged();
    // One copy of the next template due ahead; false when none is due any more.
    bool MakeOneAhead();
    struct Due {
        std::string name;
        size_t copies;
    };
    // A copy of the template if it has fewer than aheadCopies_ (and than it is due) besides those
    // in play at the load; whether one was built.
    bool MakeAheadOf(const Due& due);

    std::unordered_map<std::string, Shelf> shelves_;
    std::uint64_t templatesSeen_ = 0;
    // Copies let go of while their last object came back: freed at the end of the frame.
    std::vector<std::unique_ptr<PooledCopy>> released_;
    // The templates to make copies of ahead, in order, with the copies due of each, and where the
    // making stands: the number of copies (1 to mostAhead_) every template is being brought to,
    // and the next one.
    std::vector<Due> ahead_;
    size_t mostAhead_ = 0;
    size_t aheadCopies_ = 1;
    size_t aheadNext_ = 0;
};

}  // namespace rt
