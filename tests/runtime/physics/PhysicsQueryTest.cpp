/*
 * Checks point queries on 2D colliders by loading small JSON scenes and comparing the name found
 * at a point with the expected one. Each test has its own harness and scene, and NameAt turns a
 * miss into "none" so that it compares like a hit. One test varies layer, depth and the enabled
 * flag, the other turned, concave and many-cornered shapes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "runtime/harness/Harness.hpp"
#include "runtime/physics/Collider2D.hpp"
#include "runtime/physics/Physics2D.hpp"
#include "runtime/physics/PolygonCollider2D.hpp"

namespace {

using rt::Vec2;

std::string NameAt(Vec2 p, unsigned mask = rt::Physics2D::kAllLayers) {
    rt::Collider2D* c = rt::Physics2D::OverlapPoint(p, mask);
    return c ? c->gameObject().Name() : "none";
}

TEST(PhysicsQueryTest, OverlapPointPicksByLayerMaskThenNearestTheCamera) {
    rt::Harness h;
    h.LoadScene(R"({"objects": [
        {"name": "Back", "layer": 2, "position": [0, 0, 1], "components": [{"type": "CircleCollider2D"}]},
        {"name": "Front", "layer": 5, "position": [0, 0, -1], "components": [{"type": "CircleCollider2D", "isTrigger": true}]},
        {"name": "Off", "layer": 5, "position": [3, 0], "components": [{"type": "CircleCollider2D", "enabled": false}]}]})");
    struct Case {
        unsigned mask;
        const char* expected;
    };
    // Bit n of the mask admits layer n, so 1u << 2 leaves only Back. With both admitted, Front
    // wins because z -1 is nearer the camera than 1.
    for (const Case c :
         {Case{rt::Physics2D::kAllLayers, "Front"}, Case{1u << 2, "Back"}, Case{1u << 5, "Front"},
          Case{(1u << 2) | (1u << 7), "Back"}, Case{1u << 7, "none"}, Case{0u, "none"}}) {
        EXPECT_EQ(NameAt({0.2f, 0.2f}, c.mask), c.expected) << "mask " << c.mask;
    }
    EXPECT_EQ(NameAt({3, 0}), "none");
    EXPECT_EQ(NameAt({0.6f, 0}), "none");
}

TEST(PhysicsQueryTest, ShapesFollowTheirObjectsTurnAndEveryPolygonIsCovered) {
    rt::Harness h;
    h.LoadScene(R"({"objects": [
        {"name": "Box", "rotation": 45, "components": [{"type": "BoxCollider2D", "size": [1, 1]}]},
        {"name": "L", "position": [5, 0], "components": [{"type": "PolygonCollider2D",
            "points": [[0, 0], [2, 0], [2, 1], [1, 1], [1, 2], [0, 2]]}]},
        {"name": "Ring", "position": [-5, 0], "components": [{"type": "PolygonCollider2D", "offset": [0, 1]}]}]})");
    // A diamond now: its corner reaches 0.707 along the axes, its edge only 0.5 along the diagonal.
    EXPECT_EQ(NameAt({0.65f, 0}), "Box");
    // The square would hold this point if it were not turned, since 0.4 is below its half size of
    // 0.5.
    EXPECT_EQ(NameAt({0.4f, 0.4f}), "none");
    // The concave L: both arms, not the notch.
    EXPECT_EQ(NameAt({6.8f, 0.5f}), "L");
    EXPECT_EQ(NameAt({5.5f, 1.8f}), "L");
    // Local (1.5, 1.5): inside the bounding square, but beyond the inner corner at (1, 1).
    EXPECT_EQ(NameAt({6.5f, 1.5f}), "none");
    // Twelve corners are more than one Box2D polygon holds.
    std::vector<Vec2> twelve;
    for (int i = 0; i < 12; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / 12;
        twelve.push_back({std::cos(a), std::sin(a)});
    }
    auto& ring = h.Get<rt::PolygonCollider2D>("Ring");
    EXPECT_EQ(NameAt({-5, 1}), "none") << "no points, no shape";
    ring.SetPoints(twelve);
    // The offset puts the centre at (-5, 1) in the world, so Vec2{0, 1.95f} is 0.95 above it,
    // within the corner radius of 1.
    for (Vec2 p : {Vec2{0, 1}, Vec2{0.95f, 1}, Vec2{-0.95f, 1}, Vec2{0, 1.95f}, Vec2{0.6f, 1.6f}})
        EXPECT_EQ(NameAt({p.x - 5, p.y}), "Ring") << p.x << ", " << p.y;
    EXPECT_EQ(NameAt({-5, 2.05f}), "none");
}

}  // namespace
