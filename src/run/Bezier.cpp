/*
 * Start stores the three points and draws the curve once; from then on Update compares the live
 * positions with the stored ones. StorePoints has to run before ChangeRope, which reads just the
 * stored copies. As the copies change only together with a redraw, slow drift adds up until it
 * passes the tolerance.
 */
#include "run/Bezier.hpp"

#include <algorithm>
#include <vector>

#include "runtime/render/LineRenderer.hpp"

RT_REGISTER_COMPONENT(Bezier);

namespace {
// Compared with a squared distance, so the tolerance is 0.00001 units.
constexpr float kSamePointSqrDistance = 1e-10f;

rt::Vec2 PositionOf(const rt::GameObject& o) {
    return o.transform().Position().xy();
}

rt::Vec2 ClampedLerp(rt::Vec2 a, rt::Vec2 b, float t) {
    return rt::Vec2::Lerp(a, b, std::clamp(t, 0.0f, 1.0f));
}

bool Same(rt::Vec2 a, rt::Vec2 b) {
    return (a - b).SqrMagnitude() < kSamePointSqrDistance;
}
}  // namespace

void Bezier::Reflect(rt::TypeBuilder<Bezier>& t) {
    t.Field("point1", &Bezier::point1, rt::Required)
        .Field("point2", &Bezier::point2, rt::Required)
        .Field("point3", &Bezier::point3, rt::Required)
        .Field("lineRenderer", &Bezier::lineRenderer, rt::Required)
        .Field("vertexCount", &Bezier::vertexCount);
}

void Bezier::Start() {
    StorePoints();
    ChangeRope();
}

void Bezier::Update() {
    if (!PointsMoved()) return;
    StorePoints();
    ChangeRope();
}

bool Bezier::PointsMoved() const {
    return !Same(PositionOf(*point1), point1_2D) || !Same(PositionOf(*point2), point2_2D) ||
           !Same(PositionOf(*point3), point3_2D);
}

void Bezier::StorePoints() {
    point1_2D = PositionOf(*point1);
    point2_2D = PositionOf(*point2);
    point3_2D = PositionOf(*point3);
}

void Bezier::ChangeRope() {
    std::vector<rt::Vec3> points;
    // The step is summed in single precision on purpose: with some vertex counts the sum passes 1
    // by a rounding error and the curve's last point is left out.
    const float step = 1.0f / static_cast<float>(vertexCount);
    // A vertexCount of 4 gives t = 0, 0.25, 0.5, 0.75 and 1: five points, one more than
    // vertexCount.
    for (float t = 0.0f; t <= 1.0f; t += step) {
        // At t = 0.5 the result is a quarter of each end point plus half of the control point.
        const rt::Vec2 a = ClampedLerp(point1_2D, point2_2D, t);
        const rt::Vec2 b = ClampedLerp(point2_2D, point3_2D, t);
        points.emplace_back(ClampedLerp(a, b, t));
    }
    lineRenderer->SetPositionCount(static_cast<int>(points.size()));
    lineRenderer->SetPositions(points);
}
