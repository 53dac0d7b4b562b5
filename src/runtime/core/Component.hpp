#pragma once

#include <string>

#include "runtime/core/Object.hpp"

namespace rt {

class GameObject;
class Transform;

// Something attached to a game object. The engine calls the lifecycle hooks:
// Awake once, when the object is first active; OnEnable / OnDisable whenever the component's
// effective state (enabled, object active in the scene) changes; OnDestroy when it goes away.
class Component : public Object {
  public:
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& TypeName() const { return typeName_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return deliveredEnable_; }

    template <class T>
    T* GetComponent() const;

    // Lower values wake first within one scene load or template copy. Engine systems use very low
    // values so that game behaviours find them ready in their own Awake.
    virtual int ExecutionOrder() const { return 0; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  protected:
    Component() = default;
    // A copy has the original's type and enabled flag, and none of its place in a scene; a
    // component assigned from another takes its enabled flag and keeps its own place.
    Component(const Component& other) : Object(other), typeName_(other.typeName_), enabled_(other.enabled_) {}
    Component& operator=(const Component& other) {
        enabled_ = other.enabled_;
        return *this;
    }

    // A component destroyed with its object and kept for reuse becomes a fresh one: not awake,
    // not enabled in the scene, reachable by new handles.
    virtual void Revive();

  private:
    friend class GameObject;
    friend class Engine;
    friend class ComponentRegistry;
    // Brings the hooks in line with the current state: Awake if due, then OnEnable or OnDisable.
    void Refresh();
    virtual void OnDeactivated() {}

    GameObject* gameObject_ = nullptr;
    std::string typeName_;
    bool enabled_ = true;
    bool awakened_ = false;
    bool deliveredEnable_ = false;
    bool destroyed_ = false;
};

}  // namespace rt

#include "runtime/core/GameObject.hpp"

namespace rt {
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
}  // namespace rt
