#include "runtime/core/GameObject.hpp"

#include <algorithm>

#include "runtime/core/Component.hpp"
#include "runtime/core/Engine.hpp"
#include "runtime/core/ScratchLists.hpp"

namespace rt {
namespace {
ScratchLists<Component*> componentLists;
ScratchLists<Transform*> childLists;
}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    if (transform_.Parent()) std::erase(transform_.Parent()->children_, &transform_);
    for (Transform* child : transform_.children_)
        child->parent_ = nullptr;
}

bool GameObject::IsGone(const Component& c) {
    return c.destroyed_;
}

bool GameObject::KeepAcrossScenes() const {
    for (const Transform* t = &transform_; t; t = t->Parent())
        if (t->gameObject().keepAcrossScenes_) return true;
    return false;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveState();
}

void GameObject::RefreshActiveState() {
    const Transform* parent = transform_.Parent();
    activeInHierarchy_ =
        activeSelf_ && !IsDestroyRequested() && (!parent || parent->gameObject().ActiveInHierarchy());
    if (inWorld_) {
        // Copy: a hook may add components or children.
        const ScratchLists<Component*>::Lease components(componentLists);
        for (auto& c : components_)
            components->push_back(c.get());
        for (Component* c : *components)
            c->Refresh();
    }
    const ScratchLists<Transform*>::Lease children(childLists);
    children->assign(transform_.Children().begin(), transform_.Children().end());
    for (Transform* child : *children)
        child->gameObject().RefreshActiveState();
}

void GameObject::Revive() {
    Object::Revive();
    inWorld_ = false;
    activeInHierarchy_ = false;
    for (auto& c : components_)
        c->Revive();
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = this;
    // A copy brought back has its template's components only.
    if (inWorld_ && recycler_) recycler_->Spoil();
    components_.push_back(std::move(component));
    if (inWorld_) {
        Engine::Current().RegisterComponent(c);
        c.Refresh();
    }
    return c;
}

std::unique_ptr<Component> GameObject::TakeComponent(Component* c) {
    auto it = std::find_if(components_.begin(), components_.end(), [&](auto& p) { return p.get() == c; });
    if (it == components_.end()) return nullptr;
    std::unique_ptr<Component> owned = std::move(*it);
    components_.erase(it);
    return owned;
}

}  // namespace rt
