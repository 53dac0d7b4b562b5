/*
 * Turns changes of the enabled flag and of the object's active state into lifecycle hooks, by
 * comparing the wanted state with the one last delivered.
 */
#include "runtime/core/Component.hpp"

#include "runtime/core/Engine.hpp"

namespace rt {

Transform& Component::transform() const {
    return gameObject_->transform();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Refresh();
}

void Component::Revive() {
    Object::Revive();
    awakened_ = false;
    deliveredEnable_ = false;
    destroyed_ = false;
}

void Component::Refresh() {
    if (destroyed_ || !gameObject_ || !gameObject_->inWorld_) return;
    const bool active = gameObject_->ActiveInHierarchy();
    if (active && !awakened_) {
        awakened_ = true;
        Awake();
        if (destroyed_) return;
    }
    const bool shouldBeEnabled = active && enabled_;
    if (shouldBeEnabled && !deliveredEnable_) {
        // Set before the hook runs: if OnEnable disables the component, the nested Refresh sees it
        // as enabled and delivers OnDisable.
        deliveredEnable_ = true;
        OnEnable();
    } else if (!shouldBeEnabled && deliveredEnable_) {
        deliveredEnable_ = false;
        OnDisable();
    }
    if (!active) OnDeactivated();
}

}  // namespace rt
