#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "runtime/core/Assets.hpp"
#include "runtime/core/EngineSystem.hpp"
#include "runtime/core/GameObject.hpp"
#include "runtime/core/Ref.hpp"
#include "runtime/core/Vec3.hpp"

namespace rt {

class Behaviour;
class Component;

struct EngineConfig {
    std::filesystem::path assetDir = Assets::Directory();
    bool headless = true;
};

// Owns every object and runs the frame:
// input -> fixed steps (FixedUpdate, physics, contacts) -> Start -> Update -> routines, tweens
// -> LateUpdate -> draw -> end-of-frame destruction and scene switch.
class Engine {
  public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this process. There is one at a time.
    static Engine& Current();
    static bool Exists();

    const EngineConfig& Config() const { return config_; }

    // One frame of the given real length.
    void Step(float realSeconds);

    // A new empty object in the current scene, active at once.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Makes a tree built off-stage part of the world: components wake in execution order.
    void AdoptTree(std::vector<GameObject*> roots, std::vector<std::unique_ptr<GameObject>> owned);
    // The same for one tree whose objects are moved out of `owned`, which keeps its capacity (a
    // pooled template copy coming back).
    void AdoptTree(GameObject& root, std::vector<std::unique_ptr<GameObject>>& owned);

    // Lets every engine system make ready what a tree built off-stage needs in play.
    void PrepareOffstage(GameObject& root);

    // Destruction completes at the end of the frame, or the first frame end after the delay
    // (game time).
    void Destroy(GameObject* object, float delay = 0.0f);
    void Destroy(Component* component, float delay = 0.0f);

    // Path of names from a root object: "Canvas/FuelBar/Fill".
    GameObject* Find(std::string_view path) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> RootObjects() const;
    // Calls f with every object of the world that is not on its way out.
    template <class F>
    void ForEachObject(F&& f) const {
        for (const auto& o : objects_)
            if (!o->IsDestroyRequested()) f(*o);
    }
    int ObjectCount() const { return static_cast<int>(objects_.size()); }
    template <class T>
    T* FindComponent() const {
        for (const auto& o : objects_)
            if (!o->IsDestroyRequested())
                if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    const std::string& CurrentSceneName() const { return sceneName_; }
    // Every scene that has replaced the one before, in order, the first one included.
    const std::vector<std::string>& OpenedScenes() const { return openedScenes_; }

    template <class T>
    T& GetSystem() {
        auto it = systemIndex_.find(typeid(T));
        if (it != systemIndex_.end()) return static_cast<T&>(*it->second);
        auto system = std::make_unique<T>();
        T& ref = *system;
        AddSystem(typeid(T), std::move(system));
        return ref;
    }
    template <class T>
    T* FindSystem() const {
        auto it = systemIndex_.find(typeid(T));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Called by the application layer.
    void NotifyApplicationPause(bool paused);
    void NotifyApplicationQuit();
    void NotifyBack();

    // Engine internals used by objects and the loader.
    void RegisterComponent(Component& c);
    void ReplaceScene(const std::string& name, std::vector<GameObject*> roots,
                      std::vector<std::unique_ptr<GameObject>> owned);
    template <class F>
    void ForEachBehaviour(F&& f) {
        for (size_t i = 0; i < behaviours_.size(); ++i)
            if (behaviours_[i]) f(*behaviours_[i]);
    }

  private:
    struct PendingDestroy {
        Ref<Object> target;
        double due;
    };
    void TakeOwnership(std::vector<std::unique_ptr<GameObject>>& owned);
    void WakeTrees(GameObject* const* roots, size_t rootCount, size_t firstNewObject);
    void AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system);
    void ForEachSystem(void (EngineSystem::*hook)());
    void JoinSystems();
    void SortBehavioursIfNeeded();
    void RunPendingStarts();
    void RunFixedSteps();
    void DestroyDueObjects();
    void DestroyNow(GameObject& object);
    // withObject: the component goes with its object (which a recycler may bring back whole).
    void DestroyComponentNow(Component& component, bool withObject = false);
    void RemoveDeadObjects();
    void MakeRoomFor(GameObject& offstageRoot);

    EngineConfig config_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Behaviour*> behaviours_;
    bool behavioursUnsorted_ = false;
    bool behavioursHaveHoles_ = false;
    long behaviourSequence_ = 0;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<std::unique_ptr<EngineSystem>> joiningSystems_;
    int systemRounds_ = 0;
    std::unordered_map<std::type_index, EngineSystem*> systemIndex_;
    std::vector<PendingDestroy> pendingDestroy_;
    std::vector<PendingDestroy> dueDestroy_;  // the round of destruction under way
    std::vector<std::unique_ptr<Component>> detachedComponents_;
    size_t objectsDestroyed_ = 0;  // since dead objects were last removed
    // Objects and behaviours of every tree made ready off-stage: the world's lists have the capacity
    // for all of them in play at once besides what the world holds.
    size_t offstageObjects_ = 0;
    size_t offstageBehaviours_ = 0;
    float fixedAccumulator_ = 0.0f;
    std::string sceneName_;
    std::vector<std::string> openedScenes_;
};

}  // namespace rt
