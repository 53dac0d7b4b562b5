#pragma once

#include "runtime/core/Vec2.hpp"

namespace rt {

class Collider2D;

// Queries on the 2D world.
class Physics2D {
  public:
    static constexpr unsigned kAllLayers = 0xffffffffu;

    // The collider (solid or trigger) under a world point, on the layers of the mask (bit n for
    // layer n); of several, the one nearest the camera (lowest z). nullptr if there is none.
    static Collider2D* OverlapPoint(Vec2 point, unsigned layerMask = kAllLayers);
};

}  // namespace rt
