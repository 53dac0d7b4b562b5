#pragma once

#include "runtime/physics/Collider2D.hpp"

namespace rt {

// A circle of `radius` around the object's position plus `offset`; the radius grows with the
// larger of the object's x and y scale.
class CircleCollider2D : public Collider2D {
  public:
    float Radius() const { return radius; }
    void SetRadius(float value);

    static void Reflect(TypeBuilder<CircleCollider2D>& t);

  protected:
    void Shapes(std::vector<ColliderShape>& out) const override;

  private:
    float radius = 0.5f;
};

}  // namespace rt
