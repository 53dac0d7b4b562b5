#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "runtime/core/LoadError.hpp"
#include "runtime/render/RenderFixture.hpp"
#include "runtime/render/Screen.hpp"
#include "runtime/render/SpriteRenderer.hpp"

namespace {

// Builds the JSON for a one-unit square centred on the given point. The color is a JSON array of
// bytes, with an optional fourth entry for alpha. The extra text is pasted in right after the
// position, so it must begin with its own comma, as in ", \"scale\": [3, 3]".
std::string Square(const std::string& name, rt::Vec2 at, const std::string& color, int sortingOrder = 0,
                   const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(at.x) + ", " +
           std::to_string(at.y) + "]" + extra +
           R"(, "components": [{"type": "SpriteRenderer", "sprite": "test_square", "size": [1, 1],
             "color": )" +
           color + R"(, "sortingOrder": )" + std::to_string(sortingOrder) + "}]}";
}

constexpr const char* kRedBytes = "[255, 0, 0]";
constexpr const char* kBlueBytes = "[0, 0, 255]";

using SpriteRendererTest = RenderFixture;

// The square covers x from 1.0 to 2.0 and y from -2.5 to -1.5. The second point is 0.1 inside its
// upper right corner and the third 0.1 beyond its right edge, so a wrong size or offset shows up
// as well as a wrong colour.
TEST_F(SpriteRendererTest, DrawsTheTintedSpriteWhereItStandsAndTheBackgroundElsewhere) {
    Show(Square("A", {1.5f, -2.0f}, kRedBytes));
    EXPECT_EQ(PixelAtWorld({1.5f, -2.0f}), kRed);
    EXPECT_EQ(PixelAtWorld({1.9f, -1.6f}), kRed) << "inside the one-unit square";
    EXPECT_EQ(PixelAtWorld({2.1f, -2.0f}), kBackground) << "just right of it";
    EXPECT_EQ(PixelAtWorld({-1.5f, 2.0f}), kBackground);
}

TEST_F(SpriteRendererTest, AlphaBlendsOverWhatLiesBelow) {
    Show(Square("A", {0, 0}, "[255, 255, 255, 128]"));
    const Rgb mixed = PixelAtWorld({0, 0});
    // Alpha 128 of 255 is about one half, so each channel should be near the mean of white and the
    // background: 132, 137 and 147. The tolerance of 3 leaves room for rounding in the blend.
    EXPECT_TRUE(mixed.Near({(255 + 10) / 2, (255 + 20) / 2, (255 + 40) / 2}, 3)) << mixed;
}

// One pair of sorting orders and which square should win where the two overlap. The description
// also becomes the test's name, so it must stay distinct once punctuation is removed.
struct OrderCase {
    const char* what;
    int firstOrder;
    int secondOrder;
    bool firstOnTop;
};

class SpriteOrderTest : public RenderFixture, public testing::WithParamInterface<OrderCase> {};

// The first square covers x from -0.5 to 0.5 and the second from 0 to 1, so they share 0 to 0.5.
// The point at 0.25 lies in the shared part and decides the order; the other two show that both
// squares were drawn at all.
TEST_P(SpriteOrderTest, HigherSortingOrderDrawsOnTopAndTiesGoToTheLaterOne) {
    const OrderCase& c = GetParam();
    Show(Square("First", {0, 0}, kRedBytes, c.firstOrder) + ", " +
         Square("Second", {0.5f, 0}, kBlueBytes, c.secondOrder));
    EXPECT_EQ(PixelAtWorld({0.25f, 0}), c.firstOnTop ? RenderFixture::kRed : RenderFixture::kBlue) << c.what;
    EXPECT_EQ(PixelAtWorld({-0.4f, 0}), RenderFixture::kRed) << "the first one's uncovered part";
    EXPECT_EQ(PixelAtWorld({0.9f, 0}), RenderFixture::kBlue) << "the second one's uncovered part";
}

// The negative pairs check that orders compare as signed numbers: -1 lies above -3 and below 0.
INSTANTIATE_TEST_SUITE_P(Orders, SpriteOrderTest,
                         testing::Values(OrderCase{"same order: the later one", 0, 0, false},
                                         OrderCase{"first higher", 5, 0, true},
                                         OrderCase{"second higher", -3, -1, false},
                                         OrderCase{"negative under zero", 0, -1, true}),
                         NamedAfterWhat());

TEST_F(SpriteRendererTest, ChangingTheSortingOrderAtRunTimeReordersTheNextFrame) {
    Show(Square("First", {0, 0}, kRedBytes) + ", " + Square("Second", {0.5f, 0}, kBlueBytes));
    // With equal orders the later square is on top. This must hold first, or the red pixel after
    // the change would prove nothing.
    ASSERT_EQ(PixelAtWorld({0.25f, 0}), kBlue);
    h.Get<rt::SpriteRenderer>("First").sortingOrder = 1;
    Draw();
    EXPECT_EQ(PixelAtWorld({0.25f, 0}), kRed);
}

// Covers two separate ways to hide a sprite: A has its renderer disabled, B has its whole object
// made inactive. Only A is switched back on, to show that disabling can be undone.
TEST_F(SpriteRendererTest, HiddenWhileDisabledOrOnAnInactiveObject) {
    Show(Square("A", {-1, 0}, kRedBytes) + ", " + Square("B", {1, 0}, kBlueBytes));
    h.Get<rt::SpriteRenderer>("A").SetEnabled(false);
    h.Get("B").SetActive(false);
    Draw();
    EXPECT_EQ(PixelAtWorld({-1, 0}), kBackground);
    EXPECT_EQ(PixelAtWorld({1, 0}), kBackground);
    h.Get<rt::SpriteRenderer>("A").SetEnabled(true);
    Draw();
    EXPECT_EQ(PixelAtWorld({-1, 0}), kRed);
}

// The tint multiplies the picture's colours channel by channel. White times blue stays blue, while
// red times blue is zero in every channel. The border takes 20 of 100 picture pixels, so on a
// one-unit square it reaches from -0.5 to -0.3, and -0.45 falls inside it.
TEST_F(SpriteRendererTest, SetColorAndSetSpriteShowInTheNextFrame) {
    Show(Square("A", {0, 0}, kRedBytes));
    auto& sprite = h.Get<rt::SpriteRenderer>("A");
    sprite.SetColor(rt::Color::FromBytes(0, 0, 255));
    sprite.SetSprite(rt::Sprite::Load("test_bordered"));
    Draw();
    EXPECT_EQ(sprite.GetColor(), rt::Color::FromBytes(0, 0, 255));
    EXPECT_EQ(PixelAtWorld({0, 0}), kBlue) << "white middle, tinted";
    EXPECT_EQ(PixelAtWorld({-0.45f, 0}), kBlack) << "red border: a blue tint on red leaves black";
}

TEST_F(SpriteRendererTest, TurnsCounterClockwiseAndStretchesWithTheTransform) {
    // A bar 2 x 0.4 turned 45 degrees counter-clockwise lies along y = x, not y = -x.
    Show(R"({"name": "Bar", "rotation": 45, "scale": [2, 0.4], "components": [
             {"type": "SpriteRenderer", "sprite": "test_square", "size": [1, 1], "color": [255, 0, 0]}]})");
    // Each of the four points is about 0.85 from the centre. That is within the bar's half length
    // of 1 but well beyond its half width of 0.2, so only the two along the bar are covered.
    EXPECT_EQ(PixelAtWorld({0.6f, 0.6f}), kRed);
    EXPECT_EQ(PixelAtWorld({-0.6f, -0.6f}), kRed);
    EXPECT_EQ(PixelAtWorld({0.6f, -0.6f}), kBackground);
    EXPECT_EQ(PixelAtWorld({-0.6f, 0.6f}), kBackground);
}

TEST_F(SpriteRendererTest, FollowsItsParentsTransform) {
    Show(R"({"name": "Parent", "position": [1, 3], "scale": [2, 2], "children": [
             {"name": "Child", "position": [0.5, 0], "components": [
               {"type": "SpriteRenderer", "sprite": "test_square", "size": [0.5, 0.5], "color": [255, 0, 0]}]}]})");
    // At (1 + 2 * 0.5, 3) and one unit wide.
    EXPECT_EQ(PixelAtWorld({2.0f, 3.0f}), kRed);
    // The child's size of 0.5 is doubled by its parent, so it covers x from 1.5 to 2.5 and y from
    // 2.5 to 3.5. This point is near its corner, and the next two are 0.1 outside its right and
    // left edges.
    EXPECT_EQ(PixelAtWorld({2.4f, 3.4f}), kRed);
    EXPECT_EQ(PixelAtWorld({2.6f, 3.0f}), kBackground);
    EXPECT_EQ(PixelAtWorld({1.4f, 3.0f}), kBackground);
}

// The size is JSON text put into the scene as it stands. An empty text leaves the field out, and a
// 0 inside it marks the side to be worked out.
struct SizeCase {
    const char* what;
    const char* size;
    rt::Vec2 expected;
};

class SpriteSizeTest : public RenderFixture, public testing::WithParamInterface<SizeCase> {};

// Checks the size the renderer reports and then the pixels themselves, 0.05 units to either side
// of the right and upper edges. The bar is centred on the origin, so each edge lies at half the
// drawn size.
TEST_P(SpriteSizeTest, AMissingSideFollowsThePicturesProportions) {
    const std::string size = GetParam().size;
    Show(R"({"name": "Bar", "components": [{"type": "SpriteRenderer", "sprite": "test_bar")" +
         (size.empty() ? "" : R"(, "size": )" + size) + "}]}");
    const rt::Vec2 drawn = h.Get<rt::SpriteRenderer>("Bar").DrawnSize();
    EXPECT_FLOAT_EQ(drawn.x, GetParam().expected.x);
    EXPECT_FLOAT_EQ(drawn.y, GetParam().expected.y);
    // The drawn picture ends where the size says.
    const Rgb white{255, 255, 255};
    EXPECT_EQ(PixelAtWorld({drawn.x / 2 - 0.05f, 0}), white);
    EXPECT_EQ(PixelAtWorld({drawn.x / 2 + 0.05f, 0}), RenderFixture::kBackground);
    EXPECT_EQ(PixelAtWorld({0, drawn.y / 2 - 0.05f}), white);
    EXPECT_EQ(PixelAtWorld({0, drawn.y / 2 + 0.05f}), RenderFixture::kBackground);
}

// The picture is twice as wide as it is high, so a width of 3 gives a height of 1.5 and a height
// of 0.8 gives a width of 1.6. With both sides given the proportions are ignored and the picture
// is stretched.
INSTANTIATE_TEST_SUITE_P(Sizes, SpriteSizeTest,
                         testing::Values(SizeCase{"natural: 200 x 100 SVG pixels", "", {1.0f, 0.5f}},
                                         SizeCase{"width given", "[3, 0]", {3.0f, 1.5f}},
                                         SizeCase{"height given", "[0, 0.8]", {1.6f, 0.8f}},
                                         SizeCase{"both given", "[1, 2]", {1.0f, 2.0f}}),
                         NamedAfterWhat());

TEST_F(SpriteRendererTest, AMissingSpriteFileIsALoadErrorNamingTheFile) {
    try {
        // Loaded directly and not through Show, which would put the camera at index 0 and move
        // this object to index 1, so the path expected below would no longer match.
        h.LoadScene(R"({"objects": [{"name": "A", "components": [
                        {"type": "SpriteRenderer", "sprite": "no_such_picture"}]}]})");
        FAIL() << "the scene loaded";
    } catch (const rt::LoadError& e) {
        ASSERT_EQ(e.Messages().size(), 1u);
        EXPECT_NE(e.Messages()[0].find("/objects/0/components/0/sprite"), std::string::npos)
            << e.Messages()[0];
        EXPECT_NE(e.Messages()[0].find("sprites/no_such_picture.svg"), std::string::npos) << e.Messages()[0];
    }
}

TEST_F(SpriteRendererTest, RasterisesAtTheDrawnSizeAndReusesItForNearbySizes) {
    Show(Square("A", {0, 0}, kRedBytes));
    rt::SpriteCache& cache = render.Target()->Sprites();
    const rt::Sprite square = rt::Sprite::Load("test_square");
    // 1 world unit is 75 screen pixels here: 0.75 texture pixels per SVG pixel, at least.
    const rt::SpriteCache::Raster drawn = cache.Get(square, 0.75f);
    // The raster may be sharper than asked for but not coarser, and here by less than ten per
    // cent.
    EXPECT_GE(drawn.scale, 0.75f);
    EXPECT_LT(drawn.scale, 0.75f * 1.1f);
    // Counted after the Get above, so that a raster made by that call is not mistaken for one made
    // by the next frame.
    const int textures = cache.TextureCount();
    h.Get("A").transform().SetLocalScale({1.02f, 1.02f, 1});
    Draw();
    EXPECT_EQ(cache.TextureCount(), textures) << "two per cent larger stays in the same raster";
    // Three times the size needs 3 * 0.75 = 2.25 texture pixels per SVG pixel, far beyond the
    // first raster, so one more is made.
    h.Get("A").transform().SetLocalScale({3, 3, 1});
    Draw();
    EXPECT_EQ(cache.TextureCount(), textures + 1);
    EXPECT_GE(cache.Get(square, 2.25f).scale, 2.25f);
}

// A sprite about to grow or to change its picture asks for those rasters ahead; drawing it then
// makes none of its own, and shows the right picture at the right size.
TEST_F(SpriteRendererTest, ARasterPreparedAheadIsTheOneDrawnLater) {
    rt::Sprite::Define("test_blue_square",
                       R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
        <rect width="100" height="100" fill="#0000ff"/></svg>)");
    Show(Square("A", {0, 0}, "[255, 255, 255]"));
    rt::SpriteCache& cache = render.Target()->Sprites();
    const int drawnSoFar = cache.TextureCount();
    auto& picture = h.Get<rt::SpriteRenderer>("A");
    // The factor of 3 matches the scale set further down. The count rises at once, before any
    // frame is drawn, which shows that the raster is made by this call.
    picture.PrepareAhead(rt::Sprite::Load("test_blue_square"), 3.0f);
    EXPECT_EQ(cache.TextureCount(), drawnSoFar + 1);
    picture.SetSprite(rt::Sprite::Load("test_blue_square"));
    h.Get("A").transform().SetLocalScale({3, 3, 1});
    Draw();
    EXPECT_EQ(cache.TextureCount(), drawnSoFar + 1) << "drawn from the raster made ahead";
    // At three units wide the edge is at 1.5, so 1.3 is inside and 1.7 outside.
    EXPECT_EQ(PixelAtWorld({1.3f, 0}), kBlue) << "three units wide";
    EXPECT_EQ(PixelAtWorld({1.7f, 0}), kBackground);
}

// A scene names pictures that the next one draws at once: they are asked for after its own first
// frame, and the next scene's first frame draws from them, the right picture at the right size.
TEST_F(SpriteRendererTest, PicturesPreloadedForTheNextSceneAreTheOnesItDraws) {
    rt::Sprite::Define("test_blue_square",
                       R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
        <rect width="100" height="100" fill="#0000ff"/></svg>)");
    // The world size given here equals the size of the sprite in the next scene; the count can
    // stay the same there only if both lead to the same raster.
    Show(R"({"name": "Ahead", "components": [{"type": "SpritePreload",
        "sprites": ["test_blue_square"], "worldSize": [3, 3]}]})");
    rt::SpriteCache& cache = render.Target()->Sprites();
    EXPECT_EQ(cache.TextureCount(), 0) << "this scene's own first frame comes first";
    Draw();
    EXPECT_EQ(cache.TextureCount(), 1);
    // The cache is reached through the offscreen target, which stays in place when the scene is
    // replaced, so its textures and the reference to it are still good here.
    Show(R"({"name": "A", "components": [{"type": "SpriteRenderer",
        "sprite": "test_blue_square", "size": [3, 3]}]})");
    EXPECT_EQ(cache.TextureCount(), 1) << "drawn from the raster made ahead";
    EXPECT_EQ(PixelAtWorld({1.3f, 0}), kBlue) << "three units wide";
    EXPECT_EQ(PixelAtWorld({1.7f, 0}), kBackground);
}

// Drawn for a player, a frame never waits for a raster: a big one the workers are making (or have
// queued) is left out until it is done, then drawn; a small one still queued behind them is made
// by the frame itself. Drawn for a picture that is kept, the frame waits for every raster.
TEST_F(SpriteRendererTest, DrawnForAPlayerAFrameLeavesOutOnlyABigRasterNotReady) {
    std::string shapes;
    for (int i = 0; i < 300; ++i)
        shapes += "<circle cx=\"" + std::to_string(i % 20 * 13) + "\" cy=\"" + std::to_string(i / 20 * 17) +
                  "\" r=\"40\" fill=\"#3366aa\" fill-opacity=\"0.3\"/>";
    rt::Sprite::Define("test_heavy", R"(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256">)" +
                                         shapes + "</svg>");
    const rt::Sprite heavy = rt::Sprite::Load("test_heavy");
    const rt::Sprite square = rt::Sprite::Load("test_square");
    Show(Square("A", {0, 0}, kRedBytes));
    rt::SpriteCache& cache = render.Target()->Sprites();
    cache.DrawOnlyWhatIsReady(true);
    // More big rasters than there are worker threads, each taking them a good while.
    const std::vector<float> bigScales = {4.0f, 5.0f, 6.0f, 7.0f};
    for (float scale : bigScales)
        cache.Warm(heavy, scale);
    EXPECT_FALSE(cache.Get(heavy, bigScales.back()).texture) << "queued, too big for the frame";
    EXPECT_FALSE(cache.Get(heavy, bigScales.front()).texture) << "being made";
    EXPECT_TRUE(cache.Get(square, 0.4f).texture) << "small: made by the frame, queued as it was";
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!cache.Get(heavy, bigScales.front()).texture && std::chrono::steady_clock::now() < until) {
        cache.UploadMadeAhead(2);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(cache.Get(heavy, bigScales.front()).texture) << "drawn once the workers made it";
    cache.DrawOnlyWhatIsReady(false);
    for (float scale : bigScales)
        EXPECT_TRUE(cache.Get(heavy, scale).texture) << "waited for, at " << scale;
}

TEST_F(SpriteRendererTest, ASpriteOutOfViewIsRasterisedInTheFrameThatLoadsItsScene) {
    // One in view and one far off to the side, at a size of its own: both rasters are made in
    // the first frame, so the one off view costs nothing extra when it comes into view.
    Show(Square("Seen", {0, 0}, kRedBytes) + "," +
         Square("Unseen", {40, 0}, kBlueBytes, 0, R"(, "scale": [3, 3])"));
    rt::SpriteCache& cache = render.Target()->Sprites();
    // Both objects use the same picture, so the two textures come from the two sizes, one unit and
    // three. The view is 540 / 75 = 7.2 units wide, which leaves x = 40 far outside it.
    EXPECT_EQ(cache.TextureCount(), 2);
    h.Get("Unseen").transform().SetLocalPosition({0, 0, 0});
    Draw();
    EXPECT_EQ(cache.TextureCount(), 2) << "drawn from the raster made ahead";
    EXPECT_EQ(PixelAtWorld({1.2f, 0}), kBlue) << "three units wide now in view";
}

// A pickup shows the picture of what it carries, set after it comes in: its renderer names the
// pictures it may be given, and they are rasterised with its own, at its size.
TEST_F(SpriteRendererTest, AlternatePicturesAreRasterisedWithTheSpriteAndDrawnFromThatRaster) {
    rt::Sprite::Define("test_blue_square",
                       R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
        <rect width="100" height="100" fill="#0000ff"/></svg>)");
    // The renderer has alternates but no sprite of its own. Its size of 1 is doubled by the
    // object's scale, so the rasters are needed for two units and the edge lies at x = 1.
    Show(R"({"name": "A", "scale": [2, 2], "components": [{"type": "SpriteRenderer", "size": [1, 1],
        "alternateSprites": ["test_square", "test_blue_square"]}]})");
    rt::SpriteCache& cache = render.Target()->Sprites();
    EXPECT_EQ(cache.TextureCount(), 2) << "both alternates, though the renderer has no sprite yet";
    h.Get<rt::SpriteRenderer>("A").SetSprite(rt::Sprite::Load("test_blue_square"));
    Draw();
    EXPECT_EQ(cache.TextureCount(), 2) << "drawn from the raster made ahead";
    EXPECT_EQ(PixelAtWorld({0.9f, 0}), kBlue) << "two units wide";
    EXPECT_EQ(PixelAtWorld({1.1f, 0}), kBackground);
}

// The game makes its drawing once the first scene is in: that scene's objects that start inactive
// are rasterised in the first frame drawn all the same, not in the frame that first shows them.
TEST(SpriteRendererDrawingMadeLate, RasterisesTheInactiveObjectsOfTheSceneAlreadyIn) {
    // A plain harness is used so that the scene can be loaded, and one frame run, before there is
    // an offscreen target.
    rt::Harness h;
    rt::Sprite::Define("test_late_square",
                       R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
        <rect width="100" height="100" fill="#ffffff"/></svg>)");
    h.LoadScene(R"({"objects": [{"name": "Camera", "components": [{"type": "Camera"}]},
        {"name": "Seen", "components": [{"type": "SpriteRenderer", "sprite": "test_late_square", "size": [1, 1]}]},
        {"name": "Waiting", "active": false, "scale": [3, 3],
         "components": [{"type": "SpriteRenderer", "sprite": "test_late_square", "size": [1, 1]}]}]})");
    h.Frame();
    rt::RenderSystem& render = h.engine().GetSystem<rt::RenderSystem>();
    // The target is made only now, after the scene is in. The next frame is the first one drawn
    // into it and must also pick up the object that is still inactive.
    render.UseOffscreenTarget(rt::Screen::kDefaultWidth, rt::Screen::kDefaultHeight);
    h.Frame();
    rt::SpriteCache& cache = render.Target()->Sprites();
    EXPECT_EQ(cache.TextureCount(), 2) << "the inactive object's size too";
    // The waiting object is three times as large as the visible one, so without a raster of its
    // own size this frame would have to add a third texture.
    h.Get("Waiting").SetActive(true);
    h.Frame();
    EXPECT_EQ(cache.TextureCount(), 2) << "drawn from the raster made ahead";
}

}  // namespace
