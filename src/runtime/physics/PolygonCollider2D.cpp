/*
 * Turns a list of corners into shapes Box2D can hold. Shapes shifts the points by the offset and
 * makes them counter-clockwise, which the convexity test and the ear clipping both rely on, then
 * gives out one polygon or a set of triangles. The helpers read the corners or work on their own
 * copy, so the stored points stay as they were set.
 */
#include "runtime/physics/PolygonCollider2D.hpp"

#include <algorithm>

namespace rt {
namespace {

constexpr size_t kMostCorners = 8;  // what one Box2D polygon can hold

// Positive when c lies to the left of the line from a to b, negative to the right, zero when the
// three are in line.
float Cross(Vec2 a, Vec2 b, Vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

float SignedDoubleArea(const std::vector<Vec2>& p) {
    float area = 0.0f;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2 a = p[i], b = p[(i + 1) % p.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

// Counter-clockwise corners.
bool IsConvex(const std::vector<Vec2>& p) {
    for (size_t i = 0; i < p.size(); ++i)
        if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < 0) return false;
    return true;
}

bool InsideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping of a simple counter-clockwise polygon. A polygon that crosses itself yields the
// triangles found before no ear is left.
std::vector<ColliderShape> Triangulate(std::vector<Vec2> p) {
    std::vector<ColliderShape> triangles;
    while (p.size() > 3) {
        bool clipped = false;
        for (size_t i = 0; i < p.size() && !clipped; ++i) {
            const Vec2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
            if (Cross(a, b, c) <= 0) continue;
            bool empty = true;
            // Corners are compared by value, so a second point at the same place as a, b or c does
            // not block the ear.
            for (const Vec2& q : p)
                if (q != a && q != b && q != c && InsideTriangle(q, a, b, c)) empty = false;
            if (!empty) continue;
            triangles.push_back({{}, 0.0f, {a, b, c}});
            p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped) return triangles;
    }
    triangles.push_back({{}, 0.0f, p});
    return triangles;
}

}  // namespace

RT_REGISTER_COMPONENT(PolygonCollider2D);

void PolygonCollider2D::Reflect(TypeBuilder<PolygonCollider2D>& t) {
    t.Inherit<Collider2D>().Field("points", &PolygonCollider2D::points);
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> value) {
    points = std::move(value);
    ShapeChanged();
}

void PolygonCollider2D::Shapes(std::vector<ColliderShape>& out) const {
    out.clear();
    if (points.size() < 3) return;
    std::vector<Vec2> corners;
    for (Vec2 p : points)
        corners.push_back(p + Offset());
    // The clockwise square (0,0), (0,1), (1,1), (1,0) sums to -2 and is reversed;
    // counter-clockwise it gives 2 and stays.
    if (SignedDoubleArea(corners) < 0) std::reverse(corners.begin(), corners.end());
    if (corners.size() <= kMostCorners && IsConvex(corners))
        out.push_back({{}, 0.0f, std::move(corners)});
    else
        out = Triangulate(std::move(corners));
}

}  // namespace rt
