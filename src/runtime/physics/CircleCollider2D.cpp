/*
 * Describes a circle to Collider2D as a single piece without points.
 */
#include "runtime/physics/CircleCollider2D.hpp"

namespace rt {

RT_REGISTER_COMPONENT(CircleCollider2D);

void CircleCollider2D::Reflect(TypeBuilder<CircleCollider2D>& t) {
    t.Inherit<Collider2D>().Field("radius", &CircleCollider2D::radius);
}

void CircleCollider2D::SetRadius(float value) {
    radius = value;
    ShapeChanged();
}

void CircleCollider2D::Shapes(std::vector<ColliderShape>& out) const {
    out.resize(1);
    out[0].centre = Offset();
    out[0].radius = radius;
    // The list is reused, and CreateFixtures would take a piece with leftover points for a
    // polygon.
    out[0].points.clear();
}

}  // namespace rt
