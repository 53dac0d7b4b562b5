#include "runtime/physics/BoxCollider2D.hpp"

namespace rt {

RT_REGISTER_COMPONENT(BoxCollider2D);

void BoxCollider2D::Reflect(TypeBuilder<BoxCollider2D>& t) {
    t.Inherit<Collider2D>().Field("size", &BoxCollider2D::size);
}

void BoxCollider2D::SetSize(Vec2 value) {
    size = value;
    ShapeChanged();
}

std::vector<ColliderShape> BoxCollider2D::Shapes() const {
    const Vec2 c = Offset();
    const Vec2 h = size * 0.5f;
    return {ColliderShape{
        c,
        0.0f,
        {{c.x - h.x, c.y - h.y}, {c.x + h.x, c.y - h.y}, {c.x + h.x, c.y + h.y}, {c.x - h.x, c.y + h.y}}}};
}

}  // namespace rt
