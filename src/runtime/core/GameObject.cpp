#include "runtime/core/GameObject.hpp"

#include <algorithm>

#include "runtime/core/Component.hpp"
#include "runtime/core/Engine.hpp"
#include "runtime/core/ScratchLists.hpp"

namespace rt {
namespace {
ScratchLists<Component*> componentLists;
ScratchLists<Transform*> childLists;

// The shape of a tree, as a refresh of its active states walks it: the levels it nests, and the
// most components and children an object of it has.
struct TreeShape {
    std::size_t levels = 0;
    std::size_t components = 0;
    std::size_t children = 0;

    bool Within(const TreeShape& capacity) const {
        return levels <= capacity.levels && components <= capacity.components &&
               children <= capacity.children;
    }
    void Take(const TreeShape& other) {
        levels = std::max(levels, other.levels);
        components = std::max(components, other.components);
        children = std::max(children, other.children);
    }
};
// What the lists above have the capacity for.
TreeShape refreshRoom;

void Measure(const GameObject& object, std::size_t level, TreeShape& shape) {
    const auto& children = object.transform().Children();
    shape.levels = std::max(shape.levels, level);
    shape.components = std::max(shape.components, object.Components().size());
    shape.children = std::max(shape.children, children.size());
    for (const Transform* child : children)
        Measure(child->gameObject(), level + 1, shape);
}
}  // namespace

void GameObject::MakeRoomToRefresh(const GameObject& root) {
    TreeShape shape;
    Measure(root, 1, shape);
    // A copy may be placed under an object of a tree as tall as itself and refreshed from the
    // top of that tree, and every level may hold the most of any object.
    shape.levels *= 2;
    if (shape.Within(refreshRoom)) return;
    shape.Take(refreshRoom);
    const bool componentsDone = componentLists.ReserveLevels(shape.levels, shape.components);
    const bool childrenDone = childLists.ReserveLevels(shape.levels, shape.children);
    if (componentsDone && childrenDone) refreshRoom = shape;
}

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
    ++componentsVersion_;
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = this;
    // A copy brought back has its template's components only.
    if (inWorld_ && recycler_) recycler_->Spoil();
    components_.push_back(std::move(component));
    ++componentsVersion_;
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
    ++componentsVersion_;
    return owned;
}

}  // namespace rt
