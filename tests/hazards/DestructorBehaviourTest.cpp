/*
 * Follows a hazard through an area with DestructorBehaviour and checks two effects: the area's
 * colour while the hazard is inside, and the hazard's collider after it has left. SceneWith builds
 * the scene text, Load starts the fall, and the tests sample the state at 0.5 s and again at 1 s.
 */
#include <gtest/gtest.h>

#include <string>

#include "runtime/harness/Harness.hpp"
#include "runtime/physics/Collider2D.hpp"
#include "runtime/physics/Rigidbody2D.hpp"
#include "runtime/render/SpriteRenderer.hpp"

namespace {

// An area with DestructorBehaviour at the origin, and a passable hazard that falls through it. The
// area's picture is on the area itself, or on a child of it (as the weight's ball is).
std::string SceneWith(const std::string& hazardTag, bool spriteOnChild = false) {
    // The same sprite text goes to one of two places. On the area it brings its own trailing
    // comma, since more components follow; otherwise it sits in a child, and the children list is
    // empty when it is not needed there.
    const std::string sprite = R"({"type": "SpriteRenderer"})";
    return R"({"objects": [
  {"name": "Area", "components": [)" +
           (spriteOnChild ? "" : sprite + ",") + R"(
     {"type": "CircleCollider2D", "radius": 0.5, "isTrigger": true},
     {"type": "DestructorBehaviour", "darkerShade": [60, 60, 90, 255]}],
   "children": [)" +
           (spriteOnChild ? R"({"name": "Ball", "components": [)" + sprite + "]}" : "") + R"(]},
  {"name": "Hazard", "tag": ")" +
           hazardTag + R"(", "position": [0, 1.5], "components": [
     {"type": "Rigidbody2D", "gravityScale": 0},
     {"type": "CircleCollider2D", "radius": 0.3, "isTrigger": true}]}]})";
}

class DestructorBehaviourTest : public ::testing::Test {
  protected:
    void Load(const std::string& hazardTag, bool spriteOnChild = false) {
        h.LoadScene(SceneWith(hazardTag, spriteOnChild));
        h.Get<rt::Rigidbody2D>("Hazard").SetVelocity({0, -3});
    }
    rt::Color AreaColor() {
        rt::GameObject& area = h.Get("Area");
        // The search includes the area itself as well as its children, so one helper reads the
        // colour in both layouts.
        return area.GetComponentInChildren<rt::SpriteRenderer>()->GetColor();
    }
    // The hazard is authored as a trigger, so this is true from the start and turns false once the
    // area makes it solid.
    bool HazardPassable() { return h.Get<rt::Collider2D>("Hazard").IsTrigger(); }

    rt::Harness h;
};

TEST_F(DestructorBehaviourTest, DarkensWhileAWatchedHazardIsInsideAndMakesItSolidWhenItLeaves) {
    // Loads a new scene for each of the eight combinations, which puts the hazard back at height
    // 1.5 with its collider passable again.
    for (const bool spriteOnChild : {false, true})
        for (const char* tag : {"meteor", "satellite", "UFO", "Jelly"}) {
            SCOPED_TRACE(testing::Message() << tag << (spriteOnChild ? ", picture on a child" : ""));
            Load(tag, spriteOnChild);
            h.Seconds(0.5f);  // the hazard's centre is at 0: inside
            EXPECT_EQ(AreaColor(), rt::Color::FromBytes(60, 60, 90, 255));
            EXPECT_TRUE(HazardPassable());
            h.Seconds(0.5f);  // at -1.5: out again
            EXPECT_EQ(AreaColor(), rt::Color::White());
            EXPECT_FALSE(HazardPassable());
        }
}

TEST_F(DestructorBehaviourTest, IgnoresObjectsOfOtherTags) {
    // The fall is the same as for the watched tags, so the two samples again come with the hazard
    // inside and then past the area; here neither the colour nor the collider may change.
    Load("weight");
    h.Seconds(0.5f);
    EXPECT_EQ(AreaColor(), rt::Color::White());
    h.Seconds(0.5f);
    EXPECT_TRUE(HazardPassable());
}

}  // namespace
