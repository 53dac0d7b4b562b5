#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/PhysicsDigest.hpp"
#include "runtime/harness/Harness.hpp"
#include "runtime/physics/Rigidbody2D.hpp"

namespace {

// Two falling bodies, a step into their fall.
class PhysicsDigestTest : public ::testing::Test {
  protected:
    void SetUp() override {
        h.clock().Set(rt::Time::kFixedDeltaTime);
        h.LoadScene(R"({"objects": [
            {"name": "A", "position": [0, 2], "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D"}]},
            {"name": "B", "position": [3, 2], "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D"}]}]})");
        h.Frame();
    }
    std::string Digest() { return PhysicsDigest::Of(&h.engine()); }
    rt::Harness h;
};

// The digest tells apart worlds that differ by the last bit of one body's position or speed,
// and no two reads of the same world.
TEST_F(PhysicsDigestTest, OneBitOfOneBodyChangesItAndNothingElseDoes) {
    const std::string before = Digest();
    ASSERT_EQ(before.size(), 16u);
    EXPECT_EQ(Digest(), before);
    rt::Rigidbody2D& b = h.Get<rt::Rigidbody2D>("B");
    const rt::Vec2 p = b.Position();
    b.SetPosition({std::nextafter(p.x, 10.0f), p.y});
    const std::string nudged = Digest();
    EXPECT_NE(nudged, before) << "a body one bit to the right";
    b.SetPosition(p);
    EXPECT_EQ(Digest(), before) << "back where it was";
    const rt::Vec2 v = b.Velocity();
    b.SetVelocity({v.x, std::nextafter(v.y, 0.0f)});
    EXPECT_NE(Digest(), before) << "falling one bit slower";
}

TEST_F(PhysicsDigestTest, NoEngineDigestsAnEmptyWorld) {
    EXPECT_EQ(PhysicsDigest::Of(nullptr).size(), 16u);
    EXPECT_NE(PhysicsDigest::Of(nullptr), Digest());
}

}  // namespace
