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

std::vector<ColliderShape> CircleCollider2D::Shapes() const {
    return {ColliderShape{Offset(), radius, {}}};
}

}  // namespace rt
