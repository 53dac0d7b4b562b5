/*
 * Records a freshly built template copy and later rewinds the same objects to that record instead
 * of building new ones. The constructor takes the snapshot and registers itself as each object's
 * recycler; objects then return through TakeBack(), and the last one reports the copy idle to the
 * pool. Restore() is for an idle copy, before its objects are handed over again.
 */
#include "runtime/data/PooledCopy.hpp"

#include <algorithm>

#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/GameObject.hpp"
#include "runtime/core/Ref.hpp"
#include "runtime/data/SceneLoader.hpp"
#include "runtime/data/TemplatePool.hpp"

namespace rt {
namespace {

const TypeInfo* TypeOf(const Component& c) {
    return ComponentRegistry::Instance().Find(c.TypeName());
}

// While set, handles copied follow their targets into the new incarnation (see Ref).
class HandlesFollowRevivedTargets {
  public:
    // The flag is global and the destructor writes false, not the earlier value, so these guards
    // must not be nested.
    HandlesFollowRevivedTargets() { detail::refsFollowRevivedTargets = true; }
    ~HandlesFollowRevivedTargets() { detail::refsFollowRevivedTargets = false; }
    HandlesFollowRevivedTargets(const HandlesFollowRevivedTargets&) = delete;
    HandlesFollowRevivedTargets& operator=(const HandlesFollowRevivedTargets&) = delete;
};

}  // namespace

// Must hold before a PooledCopy is made: the constructor calls each type's copy without testing
// for null, and Root() relies on there being a single root.
bool PooledCopy::CanReuse(const BuiltObjects& built) {
    return built.roots.size() == 1 && std::all_of(built.owned.begin(), built.owned.end(), [](const auto& o) {
               return std::all_of(o->Components().begin(), o->Components().end(), [](const auto& c) {
                   const TypeInfo* type = TypeOf(*c);
                   return type && type->copy && type->restore;
               });
           });
}

// returned_ is declared after owned_, so it can take its size here, and the copy starts idle. The
// template name is held by reference, so the caller's string must outlive this object.
PooledCopy::PooledCopy(TemplatePool& pool, const std::string& templateName, BuiltObjects built)
    : pool_(pool), templateName_(templateName), owned_(std::move(built.owned)), returned_(owned_.size()) {
    members_.reserve(owned_.size());
    for (const auto& o : owned_) {
        GameObject& object = *o;
        object.SetRecycler(this);
        const Transform& t = object.transform();
        Member member{&object,
                      t.Parent() ? &t.Parent()->gameObject() : nullptr,
                      object.Name(),
                      object.Tag(),
                      object.Layer(),
                      object.ActiveSelf(),
                      object.KeepAcrossScenes(),
                      t.LocalPosition(),
                      t.LocalRotation(),
                      t.LocalScale(),
                      {}};
        for (const auto& c : object.Components()) {
            const TypeInfo* type = TypeOf(*c);
            member.components.push_back({c.get(), type->copy(*c), type});
        }
        members_.push_back(std::move(member));
    }
}

// Defined here, where GameObject and Component are complete types, as the owning pointers need for
// deletion.
PooledCopy::~PooledCopy() = default;

// A parent is built before its children, so the first member is the root.
GameObject& PooledCopy::Root() const {
    return *members_.front().object;
}

void PooledCopy::Restore() {
    // Has to last for the whole loop, because the component restores below copy handles.
    const HandlesFollowRevivedTargets follow;
    for (Member& m : members_) {
        GameObject& object = *m.object;
        object.Revive();
        // Set only when changed in play: the setters take their text by value.
        if (object.Name() != m.name) object.SetName(m.name);
        if (object.Tag() != m.tag) object.SetTag(m.tag);
        object.SetLayer(m.layer);
        object.SetActive(m.active);
        object.SetKeepAcrossScenes(m.keepAcrossScenes);
        Transform& t = object.transform();
        t.SetLocalPosition(m.localPosition);
        t.SetLocalRotation(m.localRotation);
        t.SetLocalScale(m.localScale);
        // The local values set above are the recorded ones, so the world position must not be kept
        // here: that would overwrite them.
        if (m.parent) t.SetParent(&m.parent->transform(), false);
        // State is written into the live component, which keeps its address from one use to the
        // next.
        for (ComponentState& c : m.components)
            c.type->restore(*c.live, *c.initial);
    }
}

// Objects may return in any order; each goes to the slot of its member index. With three members,
// the third may come first and lands in slot 2 while slots 0 and 1 are still null.
void PooledCopy::TakeBack(std::unique_ptr<GameObject> member) {
    // Back in the order built, which is the order the engine adopts them in.
    if (returned_ == 0) owned_.resize(members_.size());
    // Matched by address, which stays the same through all uses of the copy.
    const auto at = std::find_if(members_.begin(), members_.end(),
                                 [&](const Member& m) { return m.object == member.get(); });
    owned_[static_cast<size_t>(at - members_.begin())] = std::move(member);
    // Only the last object back makes the copy idle; until then some slots are empty and it cannot
    // be handed out.
    if (++returned_ == members_.size()) pool_.CopyIdle(*this, templateName_);
}

}  // namespace rt
