#pragma once

#include "runtime/physics/Collider2D.hpp"

namespace rt {

// A polygon through `points` (in the object's coordinates, plus `offset`), in either winding. A
// convex polygon of up to eight corners is one shape; any other simple polygon is cut into
// triangles. Fewer than three points make no shape.
class PolygonCollider2D : public Collider2D {
  public:
    const std::vector<Vec2>& Points() const { return points; }
    void SetPoints(std::vector<Vec2> value);

    static void Reflect(TypeBuilder<PolygonCollider2D>& t);

  protected:
    void Shapes(std::vector<ColliderShape>& out) const override;

  private:
    std::vector<Vec2> points;
};

}  // namespace rt
