#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "RunSceneFixture.hpp"
#include "run/GameManager.hpp"
#include "run/WeightMarker.hpp"
#include "runtime/harness/Harness.hpp"

namespace {

// The camera shows x in [cx - 3.6, cx + 3.6] and y in [cy - 6.4, cy + 6.4]; the badge keeps 0.5
// from the edge, and the ball counts as out of sight 0.3 past it.
struct Place {
    const char* what;
    rt::Vec2 camera;
    rt::Vec2 ball;
    bool shown;
    rt::Vec2 badge;  // where the badge sits, when shown
    float pointing;  // the pointer's rotation in degrees, counter-clockwise from the right
};

constexpr const char* kBallAndMarker = R"({"name": "Ball"},
  {"name": "Marker", "components": [{"type": "WeightMarker", "weight": "Ball", "badge": "Marker/Badge",
     "pointer": "Marker/Badge/Pointer", "reach": 0.3, "margin": 0.5, "pointerDistance": 0.4}],
   "children": [{"name": "Badge", "active": false, "components": [{"type": "SpriteRenderer", "sprite": "weight_marker"}],
      "children": [{"name": "Pointer", "components": [{"type": "SpriteRenderer", "sprite": "weight_marker_pointer"}]}]}]})";

class WeightMarkerTest : public ::testing::TestWithParam<Place> {
  protected:
    void LoadAt(rt::Vec2 camera) {
        h.LoadScene(R"({"objects": [
  {"name": "Camera", "position": [)" +
                    std::to_string(camera.x) + ", " + std::to_string(camera.y) +
                    R"(], "components": [{"type": "Camera", "orthographicSize": 6.4}]},
  )" + std::string(kBallAndMarker) +
                    "]}");
    }
    rt::Harness h;
};

TEST_P(WeightMarkerTest, TheBadgeShowsOnlyWhileTheWeightIsOutOfSightAndPointsAtIt) {
    const Place& p = GetParam();
    LoadAt(p.camera);
    h.Get("Ball").transform().SetPosition({p.ball.x, p.ball.y, 0.0f});
    h.Frame();
    const rt::GameObject& badge = h.Get("Marker/Badge");
    ASSERT_EQ(h.Get<WeightMarker>("Marker").Showing(), p.shown);
    ASSERT_EQ(badge.ActiveSelf(), p.shown);
    if (!p.shown) return;
    const rt::Vec3 at = badge.transform().Position();
    EXPECT_NEAR(at.x, p.badge.x, 1e-4f);
    EXPECT_NEAR(at.y, p.badge.y, 1e-4f);
    const rt::Transform& pointer = h.Get("Marker/Badge/Pointer").transform();
    EXPECT_NEAR(pointer.Rotation(), p.pointing, 0.01f);
    const float radians = p.pointing * 3.14159265f / 180.0f;
    EXPECT_NEAR(pointer.Position().x - at.x, 0.4f * std::cos(radians), 1e-4f)
        << "the pointer leads the badge";
    EXPECT_NEAR(pointer.Position().y - at.y, 0.4f * std::sin(radians), 1e-4f);

    // Back in sight, the badge goes.
    h.Get("Ball").transform().SetPosition({p.camera.x, p.camera.y, 0.0f});
    h.Frame();
    EXPECT_FALSE(badge.ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(
    WeightMarker, WeightMarkerTest,
    ::testing::Values(Place{"in view", {0, 0}, {1, -2}, false, {}, 0},
                      Place{"half out on the right: still visible", {0, 0}, {3.85f, 0}, false, {}, 0},
                      Place{"off the right edge", {0, 0}, {5, 1}, true, {3.1f, 1}, 0},
                      Place{"off the left edge", {0, 0}, {-6, -2}, true, {-3.1f, -2}, 180},
                      Place{"below the field", {0, 0}, {0.5f, -9}, true, {0.5f, -5.9f}, -90},
                      Place{"above the field", {0, 0}, {-1, 7}, true, {-1, 5.9f}, 90},
                      // Beyond a corner the badge sits in the corner, pointing along the diagonal.
                      Place{"past the lower right corner", {0, 0}, {4.1f, -6.9f}, true, {3.1f, -5.9f}, -45},
                      Place{"off the right of a moved camera", {2, 10}, {6, 11}, true, {5.1f, 11}, 0}),
    [](const ::testing::TestParamInfo<Place>& info) {
        std::string name;
        for (const char* c = info.param.what; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// In a run the weight is worth finding only while the run goes on: not during the start countdown,
// a pause or under the game-over panel.
using WeightMarkerInRunTest = RunTest;

TEST_F(WeightMarkerInRunTest, TheBadgeShowsOnlyWhileTheRunGoesOn) {
    Load("", std::string(", ") + kBallAndMarker);
    h.Get("Ball").transform().SetPosition({50.0f, 0.0f, 0.0f});
    const WeightMarker& marker = h.Get<WeightMarker>("Marker");
    h.Frame();
    EXPECT_FALSE(marker.Showing()) << "the countdown";
    BeginRun();
    h.Frame();
    EXPECT_TRUE(marker.Showing()) << "the run";
    Manager().SetConsumeFuel(false);
    h.Frame();
    EXPECT_FALSE(marker.Showing()) << "a pause";
    Manager().SetConsumeFuel(true);
    h.Frame();
    ASSERT_TRUE(marker.Showing());
    Manager().SetCurrentFuel(0.0f);
    h.Frames(3);
    ASSERT_TRUE(Manager().IsGameOver());
    EXPECT_FALSE(marker.Showing()) << "the game over";
}

}  // namespace
