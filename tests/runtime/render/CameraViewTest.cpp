#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/input/InputScript.hpp"
#include "runtime/render/Camera.hpp"
#include "runtime/render/RenderFixture.hpp"
#include "runtime/render/Screen.hpp"

namespace {

struct ViewCase {
    const char* what;
    int width;
    int height;
    // Goes into the scene text through std::to_string, which writes six decimals; a value needing
    // more would leave the scene's camera slightly off the position the expectations use.
    rt::Vec2 cameraAt;
};

class CameraViewTest : public RenderFixture, public testing::WithParamInterface<ViewCase> {
  protected:
    // The case's window, with its camera and a small red marker sprite at the world's origin.
    void OpenViewOf(const ViewCase& c) {
        UseScreen(c.width, c.height);
        h.LoadScene(R"({"objects": [{"name": "Camera", "position": [)" + std::to_string(c.cameraAt.x) + ", " +
                    std::to_string(c.cameraAt.y) +
                    R"(], "components": [{"type": "Camera", "backgroundColor": [10, 20, 40]}]},
        {"name": "Marker", "components": [{"type": "SpriteRenderer", "sprite": "test_square", "size": [0.4, 0.4],
                                           "color": [255, 0, 0]}]}]})");
    }
};

// World points and the screen pixels they land on agree both ways, and a sprite drawn at a world
// point shows at the pixel the camera names for it, whatever the window's shape.
TEST_P(CameraViewTest, WorldAndScreenPointsRoundTripAndMatchWhatIsDrawn) {
    const ViewCase& c = GetParam();
    OpenViewOf(c);
    const rt::Camera& camera = *rt::Camera::Main();
    // Each offset keeps the whole 0.4 unit marker in view: at x = -3.2 its edge is at -3.4, inside
    // the limit of -3.6, and at y = -6.0 it is at -6.2, inside -6.4.
    for (const rt::Vec2 offset :
         {rt::Vec2{0, 0}, rt::Vec2{-3.2f, 5.9f}, rt::Vec2{2.9f, -6.0f}, rt::Vec2{1.25f, 0.5f}}) {
        const rt::Vec2 world = c.cameraAt + offset;
        const rt::Vec2 back = camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world));
        EXPECT_NEAR(back.x, world.x, 1e-4f) << c.what;
        EXPECT_NEAR(back.y, world.y, 1e-4f) << c.what;
        h.Get("Marker").transform().SetPosition(world);
        Draw();
        EXPECT_EQ(PixelAt(camera.WorldToScreenPoint(world)), kRed)
            << c.what << " at " << world.x << ", " << world.y;
        // The marker reaches 0.2 units from its centre, so 0.3 to the right is just outside it.
        // For the offset 2.9 that is 3.2, still within the field, so the camera's background shows
        // there and not a black bar.
        EXPECT_EQ(PixelAt(camera.WorldToScreenPoint(world + rt::Vec2{0.3f, 0})), kBackground) << c.what;
    }
}

// The visible field is 7.2 x 12.8 units about the camera, framed by black bars if the window is
// not 9:16.
TEST_P(CameraViewTest, TheGameViewShowsThePlayFieldBetweenBlackBars) {
    const ViewCase& c = GetParam();
    UseScreen(c.width, c.height);
    h.LoadScene(R"({"objects": [{"name": "Camera", "position": [)" + std::to_string(c.cameraAt.x) + ", " +
                std::to_string(c.cameraAt.y) +
                R"(], "components": [{"type": "Camera", "backgroundColor": [10, 20, 40]}]}]})");
    Draw();
    const rt::Camera& camera = *rt::Camera::Main();
    const rt::Vec2 topLeft = camera.WorldToScreenPoint(c.cameraAt + rt::Vec2{-3.6f, 6.4f});
    const rt::Vec2 bottomRight = camera.WorldToScreenPoint(c.cameraAt + rt::Vec2{3.6f, -6.4f});
    const rt::Screen::Viewport v = rt::Screen::GameViewport();
    EXPECT_NEAR(topLeft.x, v.x, 0.01f);
    EXPECT_NEAR(topLeft.y, v.y, 0.01f);
    EXPECT_NEAR(bottomRight.x, v.x + v.width, 0.01f);
    EXPECT_NEAR(bottomRight.y, v.y + v.height, 0.01f);
    EXPECT_EQ(PixelAt({v.x + 1, v.y + 1}), kBackground);
    EXPECT_EQ(PixelAt({v.x + v.width - 2, v.y + v.height - 2}), kBackground);
    // The strips beside the view show the scene's background, not black.
    if (v.x >= 1) {
        EXPECT_EQ(PixelAt({v.x - 1, v.y + v.height / 2}), kBackground) << "strip on the left";
    }
    if (v.y >= 1) {
        EXPECT_EQ(PixelAt({v.x + v.width / 2, v.y - 1}), kBackground) << "strip above";
    }
}

// A shake moves the drawn world by its offset and leaves the point a press aims at alone.
TEST_P(CameraViewTest, AShakeMovesThePictureAndNotTheAim) {
    const ViewCase& c = GetParam();
    OpenViewOf(c);
    rt::Camera& camera = *rt::Camera::Main();
    const rt::Vec2 world = c.cameraAt + rt::Vec2{1.0f, -2.0f};
    h.Get("Marker").transform().SetPosition(world);
    // Both the pixel and the aim are taken before the shake is set, as the steady values to
    // compare with.
    const rt::Vec2 steadyPixel = camera.WorldToScreenPoint(world);
    const rt::Vec2 aimed = camera.ScreenToWorldPoint(steadyPixel);
    // Half a unit is more than the marker's 0.2 unit half-width, so the marker clears its old
    // pixel completely. At 75 pixels a unit it moves 37.5 pixels to the right.
    camera.SetShakeOffset({0.5f, 0.0f});
    Draw();
    EXPECT_EQ(PixelAt(steadyPixel), kBackground) << c.what << ": the square moved away";
    EXPECT_EQ(PixelAt(camera.WorldToScreenPoint(world)), kRed) << c.what;
    EXPECT_NEAR(camera.WorldToScreenPoint(world).x - steadyPixel.x, 0.5f * camera.PixelsPerUnit(), 0.01f);
    const rt::Vec2 aimedNow = camera.ScreenToWorldPoint(steadyPixel);
    // Compared exactly, unlike the round trip above: the shake must not enter this calculation at
    // all, not even as a rounding difference.
    EXPECT_EQ(aimedNow.x, aimed.x) << c.what;
    EXPECT_EQ(aimedNow.y, aimed.y) << c.what;
}

// The 7.2 x 12.8 field fits 540 x 960 exactly at 75 pixels a unit. At 1000 x 960 the height sets
// the same scale and leaves 230 pixels on either side; at 540 x 1300 the width does and leaves 170
// above and below.
INSTANTIATE_TEST_SUITE_P(Windows, CameraViewTest,
                         testing::Values(ViewCase{"default window", 540, 960, {0, 0}},
                                         ViewCase{"wide window: bars left and right", 1000, 960, {0, 0}},
                                         ViewCase{"tall window: bars above and below", 540, 1300, {0, 0}},
                                         ViewCase{"moved camera in a wide window", 800, 600, {1.5f, 20.0f}}),
                         NamedAfterWhat());

using CameraAimTest = RenderFixture;

// The points a script plays (its own and those along its drags' legs) aim at the same world
// points, to the bit, in windows of every size and shape: the world a session plays must not
// depend on the screen it is shown on.
TEST_F(CameraAimTest, APointOfTheViewAimsAtTheSameWorldPointInEveryWindow) {
    struct Window {
        int width, height;
    };
    const Window windows[] = {{540, 960}, {1170, 2532}, {390, 844}, {1024, 768}, {1920, 1080}, {1000, 960}};
    std::vector<rt::Vec2> points;
    for (int k = 0; k <= 96; ++k)
        points.push_back(rt::Vec2::Lerp({540, 690}, {201, 1763}, static_cast<float>(k) / 97.0f));
    for (const rt::Vec2 p : {rt::Vec2{0, 0}, rt::Vec2{1080, 1920}, rt::Vec2{37.3f, 1010.9f}})
        points.push_back(p);
    std::vector<rt::Vec2> aimed;
    for (const Window& w : windows) {
        UseScreen(w.width, w.height);
        h.LoadScene(
            R"({"objects": [{"name": "Camera", "position": [0.5, 17.25], "components": [{"type": "Camera"}]}]})");
        const rt::Camera& camera = *rt::Camera::Main();
        for (size_t i = 0; i < points.size(); ++i) {
            const rt::Vec2 world = camera.ScreenToWorldPoint(rt::InputScript::ToScreen(points[i]));
            // With the default camera a view point (x, y) is at world (0.5 + (x - 540) / 150, ...).
            EXPECT_NEAR(world.x, 0.5f + (points[i].x - 540) / 150, 1e-4f);
            EXPECT_NEAR(world.y, 17.25f - (points[i].y - 960) / 150, 1e-4f);
            if (aimed.size() < points.size()) {
                aimed.push_back(world);
                continue;
            }
            const std::string where = std::to_string(w.width) + " x " + std::to_string(w.height) +
                                      ", view point " + std::to_string(points[i].x) + ", " +
                                      std::to_string(points[i].y);
            EXPECT_EQ(world.x, aimed[i].x) << where;
            EXPECT_EQ(world.y, aimed[i].y) << where;
        }
    }
}

}  // namespace
