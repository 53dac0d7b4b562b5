#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Object.hpp"
#include "runtime/core/Recycler.hpp"
#include "runtime/core/Transform.hpp"

namespace rt {

class Component;
class Engine;

// A thing in a scene: a name, a tag, a layer, an active flag, a transform and components.
class GameObject : public Object {
  public:
    explicit GameObject(std::string name);
    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return activeSelf_; }
    // The object and all its parents are active.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Objects that are kept survive scene changes (with their children).
    bool KeepAcrossScenes() const;
    void SetKeepAcrossScenes(bool keep) { keepAcrossScenes_ = keep; }
    const std::string& SceneName() const { return sceneName_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component& AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGone(*c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        GetComponents<T>(found);
        return found;
    }
    // The same into a list the caller keeps (of pointers or handles), emptied first: a list
    // reused frame after frame keeps its capacity and costs no allocation.
    template <class T, class Handle>
    void GetComponents(std::vector<Handle>& found) const {
        found.clear();
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGone(*c)) found.emplace_back(t);
    }
    // Calls f with each of its components of type T, making no list: f must not add or
    // remove components.
    template <class T, class F>
    void ForEachComponent(F&& f) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGone(*c)) f(*t);
    }
    template <class T>
    T* GetComponentInChildren() const {
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.Children())
            if (T* t = child->gameObject().GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->Parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // Changes whenever a component joins or leaves the object, or the object comes back for
    // reuse (its components with it, as new ones): what is worked out from its components is
    // kept until then.
    std::uint32_t ComponentsVersion() const { return componentsVersion_; }

    // The recycler that takes this object back when it is destroyed, to reuse it (set on every
    // object of a pooled template copy); none for an object that is freed.
    Recycler* GetRecycler() const { return recycler_; }
    void SetRecycler(Recycler* recycler) { recycler_ = recycler; }
    // A destroyed object taken back for reuse becomes a fresh, unparented, off-stage one again;
    // its components too. Its header and components' fields are for the recycler to restore.
    void Revive();
    // Gives the walk that refreshes active states (SetActive, a new parent) the capacity for a tree made
    // ahead of its use (a scene as it loads, a template's copy off-stage), so that no refresh in
    // play grows its lists.
    static void MakeRoomToRefresh(const GameObject& root);

  private:
    friend class Engine;
    friend class Transform;
    friend class Component;
    static bool IsGone(const Component& c);
    // Recomputes active-in-hierarchy for this object and its children, calling the hooks.
    void RefreshActiveState();
    std::unique_ptr<Component> TakeComponent(Component* c);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool keepAcrossScenes_ = false;
    bool inWorld_ = false;  // registered with the engine; hooks run only then
    Recycler* recycler_ = nullptr;
    std::string sceneName_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::uint32_t componentsVersion_ = 1;
};

}  // namespace rt
