#include "runtime/core/Engine.hpp"

#include <algorithm>
#include <stdexcept>

#include "runtime/core/Application.hpp"
#include "runtime/core/Assets.hpp"
#include "runtime/core/Behaviour.hpp"
#include "runtime/core/Component.hpp"
#include "runtime/core/ReserveAtLeast.hpp"
#include "runtime/core/ScratchLists.hpp"
#include "runtime/core/Time.hpp"

namespace rt {
namespace {
Engine* current = nullptr;
ScratchLists<GameObject*> objectLists;
ScratchLists<Component*> componentLists;
// A tree is destroyed one level of children at a time: lists for a few levels, made at the
// start, so that the first deep tree destroyed in play allocates none.
constexpr size_t kDestroyedLevelsMadeAhead = 6;
constexpr size_t kRoomForChildren = 16;
ScratchLists<Transform*> childLists(kDestroyedLevelsMadeAhead, kRoomForChildren);

// Stable by execution order without the scratch buffer std::stable_sort allocates; the lists
// are short (one tree's components).
void SortByExecutionOrder(std::vector<Component*>& components) {
    const auto before = [](const Component* a, const Component* b) {
        return a->ExecutionOrder() < b->ExecutionOrder();
    };
    for (auto it = components.begin(); it != components.end(); ++it)
        std::rotate(std::upper_bound(components.begin(), it, *it, before), it, std::next(it));
}

void CollectTree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform().Children())
        CollectTree(child->gameObject(), out);
}
}  // namespace

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
    if (current) throw std::logic_error("only one engine may exist at a time");
    current = this;
    Assets::SetDirectory(config_.assetDir);
    Time::Reset();
    Application::Reset();
}

Engine::~Engine() {
    // Objects first: their components unregister from the systems as they go.
    for (auto& o : objects_)
        if (!o->transform().Parent() && o->Life()->target) DestroyNow(*o);
    objects_.clear();
    joiningSystems_.clear();
    systems_.clear();
    current = nullptr;
}

Engine& Engine::Current() {
    if (!current) throw std::logic_error("no engine exists");
    return *current;
}

bool Engine::Exists() {
    return current != nullptr;
}

void Engine::AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system) {
    systemIndex_[type] = system.get();
    // A system made during a round of system hooks (on first use) joins from the next round.
    joiningSystems_.push_back(std::move(system));
    if (systemRounds_ == 0) JoinSystems();
}

void Engine::JoinSystems() {
    if (joiningSystems_.empty()) return;
    for (auto& s : joiningSystems_)
        systems_.push_back(std::move(s));
    joiningSystems_.clear();
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](auto& a, auto& b) { return a->Order() < b->Order(); });
}

void Engine::ForEachSystem(void (EngineSystem::*hook)()) {
    if (systemRounds_ == 0) JoinSystems();
    // A hook may start a round of its own (a scene switch tells every system); the list stays put
    // until the outermost round is over.
    struct Round {
        int& depth;
        explicit Round(int& d) : depth(d) { ++depth; }
        ~Round() { --depth; }
    } round(systemRounds_);
    for (size_t i = 0; i < systems_.size(); ++i)
        (systems_[i].get()->*hook)();
}

void Engine::RegisterComponent(Component& c) {
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        b->sequence_ = behaviourSequence_++;
        behaviours_.push_back(b);
        behavioursUnsorted_ = true;
    }
}

GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(std::move(name));
    GameObject& object = *owned;
    if (parent) object.transform().SetParent(&parent->transform(), false);
    std::vector<std::unique_ptr<GameObject>> list;
    list.push_back(std::move(owned));
    AdoptTree({&object}, std::move(list));
    return object;
}

void Engine::AdoptTree(std::vector<GameObject*> roots, std::vector<std::unique_ptr<GameObject>> owned) {
    const size_t firstNew = objects_.size();
    TakeOwnership(owned);
    WakeTrees(roots.data(), roots.size(), firstNew);
}

void Engine::AdoptTree(GameObject& root, std::vector<std::unique_ptr<GameObject>>& owned) {
    const size_t firstNew = objects_.size();
    TakeOwnership(owned);
    GameObject* roots[] = {&root};
    WakeTrees(roots, 1, firstNew);
}

void Engine::TakeOwnership(std::vector<std::unique_ptr<GameObject>>& owned) {
    for (auto& o : owned) {
        o->sceneName_ = sceneName_;
        objects_.push_back(std::move(o));
    }
    owned.clear();
}

void Engine::WakeTrees(GameObject* const* roots, size_t rootCount, size_t firstNewObject) {
    for (size_t i = 0; i < rootCount; ++i)
        roots[i]->RefreshActiveState();
    const ScratchLists<Component*>::Lease components(componentLists);
    {
        const ScratchLists<GameObject*>::Lease tree(objectLists);
        for (size_t i = 0; i < rootCount; ++i)
            CollectTree(*roots[i], *tree);
        for (GameObject* o : *tree)
            for (auto& c : o->components_)
                components->push_back(c.get());
    }
    for (size_t i = firstNewObject; i < objects_.size(); ++i)
        objects_[i]->inWorld_ = true;
    for (Component* c : *components)
        RegisterComponent(*c);
    SortByExecutionOrder(*components);
    for (Component* c : *components)
        c->Refresh();
}

void Engine::PrepareOffstage(GameObject& root) {
    // Copies are made ahead inside a round of system hooks too, whose list must stay put:
    // systems still joining are asked where they wait.
    if (systemRounds_ == 0) JoinSystems();
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->PrepareOffstage(root);
    for (size_t i = 0; i < joiningSystems_.size(); ++i)
        joiningSystems_[i]->PrepareOffstage(root);
    MakeRoomFor(root);
    GameObject::MakeRoomToRefresh(root);
}

// A copy waiting off-stage comes into play later, at any moment: adopting it, and destroying it
// again, must find capacity in the world's lists rather than grow them in a frame of play.
void Engine::MakeRoomFor(GameObject& offstageRoot) {
    {
        const ScratchLists<GameObject*>::Lease tree(objectLists);
        CollectTree(offstageRoot, *tree);
        offstageObjects_ += tree->size();
        for (GameObject* o : *tree)
            for (auto& c : o->components_)
                if (dynamic_cast<Behaviour*>(c.get())) ++offstageBehaviours_;
    }
    ReserveAtLeast(objects_, objects_.size() + offstageObjects_);
    ReserveAtLeast(behaviours_, behaviours_.size() + offstageBehaviours_);
    // An object is asked to be destroyed about once: as many requests as objects can wait.
    ReserveAtLeast(pendingDestroy_, objects_.capacity());
    ReserveAtLeast(dueDestroy_, objects_.capacity());
}

void Engine::Destroy(GameObject* object, float delay) {
    if (!object || !object->Life()->target) return;
    if (delay <= 0) object->MarkDestroyRequested();
    pendingDestroy_.push_back({object, Time::GameTime() + std::max(0.0f, delay)});
}

void Engine::Destroy(Component* component, float delay) {
    if (!component || !component->Life()->target) return;
    pendingDestroy_.push_back({component, Time::GameTime() + std::max(0.0f, delay)});
}

GameObject* Engine::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& o : objects_) {
        if (o->transform().Parent() || o->IsDestroyRequested() || o->Name() != rootName) continue;
        if (slash == std::string_view::npos) return o.get();
        if (Transform* t = o->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (!o->IsDestroyRequested() && o->ActiveInHierarchy() && o->CompareTag(tag)) return o.get();
    return nullptr;
}

std::vector<GameObject*> Engine::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_)
        if (!o->transform().Parent() && !o->IsDestroyRequested()) roots.push_back(o.get());
    return roots;
}

void Engine::SortBehavioursIfNeeded() {
    if (behavioursHaveHoles_) {
        std::erase(behaviours_, nullptr);
        behavioursHaveHoles_ = false;
    }
    if (!behavioursUnsorted_) return;
    // Sequence numbers are unique: a plain sort gives the one order, with no scratch buffer.
    std::sort(behaviours_.begin(), behaviours_.end(), [](Behaviour* a, Behaviour* b) {
        if (a->ExecutionOrder() != b->ExecutionOrder()) return a->ExecutionOrder() < b->ExecutionOrder();
        return a->sequence_ < b->sequence_;
    });
    behavioursUnsorted_ = false;
}

void Engine::RunPendingStarts() {
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b && !b->started_ && b->IsActiveAndEnabled()) {
            b->started_ = true;
            b->Start();
        }
    }
}

void Engine::RunFixedSteps() {
    fixedAccumulator_ += Time::deltaTime_;
    while (fixedAccumulator_ >= Time::kFixedDeltaTime - 1e-6f) {
        fixedAccumulator_ -= Time::kFixedDeltaTime;
        Time::SetInFixedStep(true);
        ForEachBehaviour([](Behaviour& b) {
            if (b.started_ && b.IsActiveAndEnabled()) b.FixedUpdate();
        });
        ForEachSystem(&EngineSystem::FixedStep);
        Time::SetInFixedStep(false);
    }
}

void Engine::Step(float realSeconds) {
    Time::BeginFrame(realSeconds);
    SortBehavioursIfNeeded();
    ForEachSystem(&EngineSystem::BeginFrame);
    RunPendingStarts();
    RunFixedSteps();
    RunPendingStarts();
    ForEachBehaviour([](Behaviour& b) {
        if (b.started_ && b.IsActiveAndEnabled()) b.Update();
    });
    ForEachBehaviour([](Behaviour& b) {
        if (b.HasTasks() && b.gameObject().ActiveInHierarchy()) b.TickRoutines();
    });
    ForEachSystem(&EngineSystem::AfterRoutines);
    ForEachBehaviour([](Behaviour& b) {
        if (b.started_ && b.IsActiveAndEnabled()) b.LateUpdate();
    });
    ForEachSystem(&EngineSystem::Render);
    DestroyDueObjects();
    ForEachSystem(&EngineSystem::SwitchScene);
    RemoveDeadObjects();
    ForEachSystem(&EngineSystem::EndFrame);
}

void Engine::DestroyDueObjects() {
    // Destruction can ask for more destruction (OnDestroy of one object destroying another).
    for (int round = 0; round < 8 && !pendingDestroy_.empty(); ++round) {
        dueDestroy_.clear();
        size_t kept = 0;
        for (PendingDestroy& p : pendingDestroy_) {
            if (p.due <= Time::GameTime() + 1e-9)
                dueDestroy_.push_back(std::move(p));
            else
                pendingDestroy_[kept++] = std::move(p);
        }
        pendingDestroy_.resize(kept);
        if (dueDestroy_.empty()) break;
        for (PendingDestroy& p : dueDestroy_) {
            Object* target = p.target.Get();
            if (!target) continue;
            if (auto* object = dynamic_cast<GameObject*>(target))
                DestroyNow(*object);
            else
                DestroyComponentNow(*static_cast<Component*>(target));
        }
    }
    dueDestroy_.clear();
}

void Engine::DestroyComponentNow(Component& c, bool withObject) {
    if (c.destroyed_) return;
    Recycler* recycler = c.gameObject().recycler_;
    // A copy brought back has every component of its template.
    if (recycler && !withObject) recycler->Spoil();
    if (c.deliveredEnable_) {
        c.deliveredEnable_ = false;
        c.OnDisable();
    }
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        b->StopAllRoutines();
        auto it = std::find(behaviours_.begin(), behaviours_.end(), b);
        if (it != behaviours_.end()) *it = nullptr;
        behavioursHaveHoles_ = true;
    }
    if (c.awakened_) c.OnDestroy();
    c.destroyed_ = true;
    c.Invalidate();
    // A recycled object keeps its components for their next life.
    if (recycler && withObject) return;
    if (auto owned = c.gameObject().TakeComponent(&c)) detachedComponents_.push_back(std::move(owned));
}

void Engine::DestroyNow(GameObject& object) {
    if (!object.Life()->target) return;
    object.MarkDestroyRequested();
    {
        const ScratchLists<Transform*>::Lease children(childLists);
        children->assign(object.transform().Children().begin(), object.transform().Children().end());
        for (Transform* child : *children)
            DestroyNow(child->gameObject());
    }
    {
        const ScratchLists<Component*>::Lease components(componentLists);
        for (auto& c : object.components_)
            components->push_back(c.get());
        for (Component* c : *components)
            DestroyComponentNow(*c, true);
    }
    object.transform().SetParent(nullptr, false);
    object.Invalidate();
    ++objectsDestroyed_;
}

void Engine::RemoveDeadObjects() {
    detachedComponents_.clear();
    // Most frames destroy nothing: the world's objects are not looked through then.
    if (objectsDestroyed_ == 0) return;
    objectsDestroyed_ = 0;
    // Objects of a recycled tree go back to their recycler; the others are freed.
    for (auto& o : objects_)
        if (o->Life()->target == nullptr && o->recycler_) o->recycler_->TakeBack(std::move(o));
    std::erase_if(objects_, [](const auto& o) { return !o || o->Life()->target == nullptr; });
}

void Engine::ReplaceScene(const std::string& name, std::vector<GameObject*> roots,
                          std::vector<std::unique_ptr<GameObject>> owned) {
    for (GameObject* root : RootObjects())
        if (!root->KeepAcrossScenes()) DestroyNow(*root);
    std::erase_if(pendingDestroy_, [](const PendingDestroy& p) { return !p.target; });
    RemoveDeadObjects();
    sceneName_ = name;
    openedScenes_.push_back(name);
    ForEachSystem(&EngineSystem::OnSceneReplaced);
    for (const GameObject* root : roots)
        GameObject::MakeRoomToRefresh(*root);
    AdoptTree(std::move(roots), std::move(owned));
}

void Engine::NotifyApplicationPause(bool paused) {
    ForEachBehaviour([paused](Behaviour& b) {
        if (b.gameObject().ActiveInHierarchy()) b.OnApplicationPause(paused);
    });
}

// Behaviours run in their execution order, and in order of creation within it: the last one is
// asked first, as the control laid over the others (a dialog over its panel) is made after them.
void Engine::NotifyBack() {
    for (size_t i = behaviours_.size(); i-- > 0;) {
        Behaviour* b = behaviours_[i];
        if (b && b->IsActiveAndEnabled() && b->OnBackPressed()) return;
    }
}

void Engine::NotifyApplicationQuit() {
    ForEachBehaviour([](Behaviour& b) {
        if (b.gameObject().ActiveInHierarchy()) b.OnApplicationQuit();
    });
}

}  // namespace rt
