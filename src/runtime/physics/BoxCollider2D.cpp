/*
 * Describes a rectangle to Collider2D as one four-cornered piece; changing the size marks it for
 * rebuilding.
 */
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

void BoxCollider2D::Shapes(std::vector<ColliderShape>& out) const {
    const Vec2 c = Offset();
    const Vec2 h = size * 0.5f;
    out.resize(1);
    out[0].centre = c;
    out[0].radius = 0.0f;
    // With size (2, 1) and offset (1, 0) the corners are (0, -0.5), (2, -0.5), (2, 0.5) and (0,
    // 0.5).
    out[0].points = {
        {c.x - h.x, c.y - h.y}, {c.x + h.x, c.y - h.y}, {c.x + h.x, c.y + h.y}, {c.x - h.x, c.y + h.y}};
}

}  // namespace rt
