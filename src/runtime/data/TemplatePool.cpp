/*
 * Hands out template copies for reuse and builds new ones when none is idle. Each template has a
 * shelf whose copies list owns them and whose idle list points at those free to take; Take removes
 * a copy from idle and CopyIdle returns it. PrepareFor queues templates when a scene loads, and
 * BeginFrame works through that queue a few copies at a time. Copies let go of wait in released_
 * until EndFrame, and a change of template data retires the existing ones.
 */
#include "runtime/data/TemplatePool.hpp"

#include <algorithm>
#include <cstdio>
#include <set>

#include "runtime/core/Engine.hpp"
#include "runtime/core/LoadError.hpp"
#include "runtime/data/PooledCopy.hpp"
#include "runtime/data/Prefab.hpp"
#include "runtime/data/SceneLoader.hpp"

namespace rt {

// Constructor and destructor are defined here because the header just declares PooledCopy, and
// destroying a unique_ptr to it needs the full type.
TemplatePool::TemplatePool() = default;

TemplatePool::~TemplatePool() = default;

// The reference stays valid while other shelves are added, as an unordered_map does not move its
// elements.
TemplatePool::Shelf& TemplatePool::ShelfFor(const Prefab& prefab) {
    if (auto found = shelves_.find(prefab.Name()); found != shelves_.end()) return found->second;
    return shelves_[prefab.Name()];
}

PooledCopy* TemplatePool::Build(const Prefab& prefab, Shelf& shelf) {
    BuiltObjects built = SceneLoader::BuildTemplate(prefab.Data(), prefab.FilePath());
    if (!PooledCopy::CanReuse(built)) {
        // Remembered, so that later calls skip the attempt until Forget clears it.
        shelf.pooled = false;
        return nullptr;
    }
    // The map's own key lives as long as the shelf, unlike a name held by the prefab. The shelf
    // must exist already, which ShelfFor sees to.
    const std::string& name = shelves_.find(prefab.Name())->first;
    shelf.copies.push_back(std::make_unique<PooledCopy>(*this, name, std::move(built)));
    PooledCopy* copy = shelf.copies.back().get();
    Engine::Current().PrepareOffstage(copy->Root());
    return copy;
}

void TemplatePool::Forget() {
    for (auto& [name, shelf] : shelves_) {
        // Release takes the copy out of copies but not out of idle, hence the clear below. What is
        // left in copies is in play and is spoilt, so CopyIdle will release it.
        for (PooledCopy* copy : shelf.idle)
            Release(shelf, *copy, released_);
        shelf.idle.clear();
        for (auto& copy : shelf.copies)
            copy->Spoil();
        // The new data may be reusable where the old was not.
        shelf.pooled = true;
    }
}

void TemplatePool::ForgetIfTemplatesChanged() {
    if (templatesSeen_ == Prefab::DataGeneration()) return;
    templatesSeen_ = Prefab::DataGeneration();
    Forget();
}

PooledCopy* TemplatePool::Take(const Prefab& prefab) {
    ForgetIfTemplatesChanged();
    Shelf& shelf = ShelfFor(prefab);
    if (!shelf.pooled) return nullptr;
    // A copy just built is in its template state already, so Restore is needed just for one that
    // was used.
    if (shelf.idle.empty()) return Build(prefab, shelf);
    PooledCopy* copy = shelf.idle.back();
    shelf.idle.pop_back();
    copy->Restore();
    return copy;
}

void TemplatePool::PrepareFor(const std::vector<std::string>& templateNames) {
    // The scene's own templates first, then those they name, in the order they are found.
    std::vector<std::string> names = templateNames;
    // The list grows while it is walked, so it is indexed, not iterated. The set ends cycles: if A
    // names B and B names A, each is listed once.
    std::set<std::string> seen(names.begin(), names.end());
    for (size_t i = 0; i < names.size(); ++i)
        for (const std::string& named : Prefab::NamedBy(names[i]))
            if (seen.insert(named).second) names.push_back(named);
    ahead_.clear();
    mostAhead_ = 0;
    for (std::string& name : names) {
        const size_t copies = CopiesMadeAheadOf(Prefab(name));
        mostAhead_ = std::max(mostAhead_, copies);
        if (auto found = shelves_.find(name); found != shelves_.end())
            found->second.inPlayAtLoad = found->second.copies.size() - found->second.idle.size();
        ahead_.push_back({std::move(name), copies});
    }
    aheadCopies_ = 1;
    aheadNext_ = 0;
}

size_t TemplatePool::CopiesMadeAheadOf(const Prefab& prefab) {
    try {
        const Json& data = prefab.Data();
        const auto field = data.find(kCopiesMadeAheadField);
        // A negative or fractional number counts as absent and gives 3; 40 is cut to 32, and 0
        // means none.
        if (field == data.end() || !field->is_number_unsigned()) return kCopiesMadeAhead;
        return std::min<size_t>(field->get<size_t>(), kMostCopiesMadeAhead);
    } catch (const LoadError&) {
        return kCopiesMadeAhead;
    }
}

void TemplatePool::BeginFrame() {
    size_t made = 0;
    while (made < kCopiesMadeAheadPerFrame && MakeOneAhead())
        ++made;
}

void TemplatePool::MakeCopiesAheadNow() {
    while (MakeOneAhead()) {
    }
}

// Works in rounds, continuing where the last call stopped. With A due 3 and B due 1, the order is
// A, B, A, A. Once finished, mostAhead_ is 0, so further calls return at once.
bool TemplatePool::MakeOneAhead() {
    for (; aheadCopies_ <= mostAhead_; ++aheadCopies_, aheadNext_ = 0)
        while (aheadNext_ < ahead_.size())
            if (MakeAheadOf(ahead_[aheadNext_++])) return true;
    ahead_.clear();
    mostAhead_ = 0;
    return false;
}

bool TemplatePool::MakeAheadOf(const Due& due) {
    if (due.copies < aheadCopies_) return false;
    try {
        ForgetIfTemplatesChanged();
        const Prefab prefab(due.name);
        Shelf& shelf = ShelfFor(prefab);
        // Idle copies count towards the goal. With 5 copies, 3 of them in play at the load, rounds
        // 1 and 2 build nothing and round 3 builds one, since 5 is less than 3 + 3.
        if (!shelf.pooled || shelf.copies.size() >= shelf.inPlayAtLoad + aheadCopies_) return false;
        if (PooledCopy* copy = Build(prefab, shelf)) shelf.idle.push_back(copy);
        // True even if Build found the template not reusable: its objects were built, so the work
        // counts towards the frame's share.
        return true;
    } catch (const LoadError&) {
        // The scene that names it was checked; a template that cannot be read now is reported
        // when it is copied.
        return false;
    }
}

size_t TemplatePool::CopyCount(const std::string& templateName) const {
    auto found = shelves_.find(templateName);
    return found == shelves_.end() ? 0 : found->second.copies.size();
}

size_t TemplatePool::IdleCount(const std::string& templateName) const {
    auto found = shelves_.find(templateName);
    return found == shelves_.end() ? 0 : found->second.idle.size();
}

void TemplatePool::CopyIdle(PooledCopy& copy, const std::string& templateName) {
    // Shelves are never erased, so the shelf of an existing copy is there to be found.
    Shelf& shelf = shelves_.find(templateName)->second;
    if (copy.Spoilt() || shelf.idle.size() >= kMostIdleCopies)
        Release(shelf, copy, released_);
    else
        shelf.idle.push_back(&copy);
}

void TemplatePool::Release(Shelf& shelf, PooledCopy& copy, std::vector<std::unique_ptr<PooledCopy>>& into) {
    // The copy must be on this shelf, as the result is used unchecked. It is moved out before the
    // erase, which would otherwise destroy it.
    auto it = std::find_if(shelf.copies.begin(), shelf.copies.end(),
                           [&](const auto& c) { return c.get() == &copy; });
    into.push_back(std::move(*it));
    shelf.copies.erase(it);
}

void TemplatePool::EndFrame() {
    released_.clear();
}

}  // namespace rt
