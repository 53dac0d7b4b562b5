#pragma once

#include "runtime/input/PointerRaycaster.hpp"

namespace rt {

// Finds the world object under a screen point for pointer events: the object of the collider
// there (see Physics2D::OverlapPoint) on the layers the main camera listens to.
class WorldRaycaster : public PointerRaycaster {
  public:
    // Below any user interface.
    static constexpr int kPriority = 0;

    int Priority() const override { return kPriority; }
    GameObject* Raycast(Vec2 screenPixels) override;
};

}  // namespace rt
