#pragma once

#include "runtime/core/Vec2.hpp"

namespace rt {

class GameObject;

// Finds what lies under a screen point, for the pointer-event system. The user interface
// answers first (higher priority); the world answers for objects on the layers the camera
// listens to. Raycasters register with the event system.
class PointerRaycaster {
  public:
    virtual ~PointerRaycaster() = default;
    virtual int Priority() const = 0;
    // The topmost object hit, or nullptr. A hit UI element that takes no rays is not a hit.
    virtual GameObject* Raycast(Vec2 screenPixels) = 0;
};

}  // namespace rt
