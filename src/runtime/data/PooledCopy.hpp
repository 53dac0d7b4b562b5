#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Recycler.hpp"
#include "runtime/core/Vec3.hpp"

namespace rt {

class Component;
class GameObject;
class TemplatePool;
struct BuiltObjects;
struct TypeInfo;

// One copy of a template that is reused: the objects built for it once, and their state as the
// template made them (a copy of every component taken before any hook ran). While the copy is
// in play the engine owns its objects; destroyed, they come back here one by one, and once all
// are back the copy is idle. Restore() puts every object and component back into the state it
// was built in, so that the copy comes back as a fresh one would be built.
class PooledCopy : public Recycler {
  public:
    // `built` is a template copy just built, off-stage, with no hook run yet.
    PooledCopy(TemplatePool& pool, const std::string& templateName, BuiltObjects built);
    ~PooledCopy() override;
    PooledCopy(const PooledCopy&) = delete;
    PooledCopy& operator=(const PooledCopy&) = delete;

    // Every component of the tree has a type whose state can be copied and put back.
    static bool CanReuse(const BuiltObjects& built);

    GameObject& Root() const;
    // The objects, for the engine to take into the world (which empties the list): the copy is
    // in play from now on.
    std::vector<std::unique_ptr<GameObject>>& HandOver() {
        returned_ = 0;
        return owned_;
    }
    bool Idle() const { return returned_ == members_.size(); }
    bool Spoilt() const { return spoilt_; }
    // An idle copy back to the state it was built in, off-stage, not parented.
    void Restore();

    void TakeBack(std::unique_ptr<GameObject> member) override;
    void Spoil() override { spoilt_ = true; }

  private:
    struct ComponentState {
        Component* live;
        std::unique_ptr<Component> initial;
        const TypeInfo* type;
    };
    struct Member {
        GameObject* object;
        GameObject* parent;
        std::string name;
        std::string tag;
        int layer;
        bool active;
        bool keepAcrossScenes;
        Vec3 localPosition;
        float localRotation;
        Vec3 localScale;
        std::vector<ComponentState> components;
    };

    TemplatePool& pool_;
    const std::string& templateName_;
    std::vector<Member> members_;                     // in the order built: a parent before its children
    std::vector<std::unique_ptr<GameObject>> owned_;  // by member index while idle
    size_t returned_ = 0;
    bool spoilt_ = false;
};

}  // namespace rt
