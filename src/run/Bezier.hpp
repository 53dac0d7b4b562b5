#pragma once

#include "runtime/core/Behaviour.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/Ref.hpp"
#include "runtime/core/Vec2.hpp"

namespace rt {
class LineRenderer;
}  // namespace rt

// Draws a quadratic curve through a start point, a control point and an end point as a line,
// and redraws it only when one of the points has moved.
class Bezier : public rt::Behaviour {
  public:
    void Start() override;
    void Update() override;

    static void Reflect(rt::TypeBuilder<Bezier>& t);

  private:
    bool PointsMoved() const;
    void StorePoints();
    void ChangeRope();

    rt::Ref<rt::GameObject> point1;
    rt::Ref<rt::GameObject> point2;
    rt::Ref<rt::GameObject> point3;
    rt::Ref<rt::LineRenderer> lineRenderer;
    int vertexCount = 12;
    rt::Vec2 point1_2D;
    rt::Vec2 point2_2D;
    rt::Vec2 point3_2D;
};
