#include <gtest/gtest.h>

#include <string>

#include "runtime/harness/Harness.hpp"
#include "runtime/physics/Collider2D.hpp"
#include "runtime/physics/Rigidbody2D.hpp"
#include "runtime/render/SpriteRenderer.hpp"

namespace {

// An area with DestructorBehaviour at the origin, and a passable hazard that falls through it.
std::string SceneWith(const std::string& hazardTag) {
    return R"({"objects": [
  {"name": "Area", "components": [
     {"type": "SpriteRenderer"},
     {"type": "CircleCollider2D", "radius": 0.5, "isTrigger": true},
     {"type": "DestructorBehaviour", "darkerShade": [60, 60, 90, 255]}]},
  {"name": "Hazard", "tag": ")" +
           hazardTag + R"(", "position": [0, 1.5], "components": [
     {"type": "Rigidbody2D", "gravityScale": 0},
     {"type": "CircleCollider2D", "radius": 0.3, "isTrigger": true}]}]})";
}

class DestructorBehaviourTest : public ::testing::Test {
  protected:
    void Load(const std::string& hazardTag) {
        h.LoadScene(SceneWith(hazardTag));
        h.Get<rt::Rigidbody2D>("Hazard").SetVelocity({0, -3});
    }
    rt::Color AreaColor() { return h.Get<rt::SpriteRenderer>("Area").GetColor(); }
    bool HazardPassable() { return h.Get<rt::Collider2D>("Hazard").IsTrigger(); }

    rt::Harness h;
};

TEST_F(DestructorBehaviourTest, DarkensWhileAWatchedHazardIsInsideAndMakesItSolidWhenItLeaves) {
    for (const char* tag : {"meteor", "satellite", "UFO", "Jelly"}) {
        SCOPED_TRACE(tag);
        Load(tag);
        h.Seconds(0.5f);  // the hazard's centre is at 0: inside
        EXPECT_EQ(AreaColor(), rt::Color::FromBytes(60, 60, 90, 255));
        EXPECT_TRUE(HazardPassable());
        h.Seconds(0.5f);  // at -1.5: out again
        EXPECT_EQ(AreaColor(), rt::Color::White());
        EXPECT_FALSE(HazardPassable());
    }
}

TEST_F(DestructorBehaviourTest, IgnoresObjectsOfOtherTags) {
    Load("weight");
    h.Seconds(0.5f);
    EXPECT_EQ(AreaColor(), rt::Color::White());
    h.Seconds(0.5f);
    EXPECT_TRUE(HazardPassable());
}

}  // namespace
