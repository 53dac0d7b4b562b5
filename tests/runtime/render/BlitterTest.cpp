/*
 * Two tables of awkward cases, one of texture copies and one of triangle lists, drive
 * parameterised tests that draw each case into an rt::Renderer and into an SdlFrame.
 * DrawBackground paints both through the same Clear and Fill calls, which RendererFrame lends to
 * the renderer. Then each side draws the case, a copy with a texture from its own caches or a
 * shared list of vertices, and ExpectSamePixels compares the frames. The clip is set only after
 * the background, which has to cover the whole frame. A last test checks which vertex lists
 * TriangleFill::Handles turns down.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/render/RenderFixture.hpp"
#include "runtime/render/Renderer.hpp"
#include "runtime/render/SpriteCache.hpp"
#include "runtime/render/TextCache.hpp"
#include "runtime/render/TriangleFill.hpp"

// The offscreen renderer draws upright copies, see-through fills and untextured triangles with its
// own blitter. Every case here is drawn by it and by SDL's software renderer with the same
// textures or vertices, over the same uneven, partly see-through background, and the two pictures
// must agree in every pixel.
namespace {

// Both frames must have this size: ExpectSamePixels walks exactly this many pixels in each,
// without asking either for its measures.
constexpr int kWidth = 72, kHeight = 56;

// 20 x 14: see-through bars of four alphas under a half-transparent disc with soft edges, an opaque
// bar and clear borders, so that every blend formula meets alpha 0, alpha 255 and many between.
constexpr const char* kPicture = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="14">
  <rect x="0" y="1" width="3" height="12" fill="#ff8000" fill-opacity="0.15"/>
  <rect x="3" y="1" width="3" height="12" fill="#20c0ff" fill-opacity="0.35"/>
  <rect x="6" y="1" width="3" height="12" fill="#c03070" fill-opacity="0.55"/>
  <rect x="9" y="1" width="3" height="12" fill="#ffffff" fill-opacity="0.8"/>
  <circle cx="10" cy="7" r="6.3" fill="#3050e0" fill-opacity="0.5"/>
  <rect x="15" y="2" width="4" height="10" fill="#40ff40"/></svg>)svg";

// Which cache TextureOf takes the texture from: the sprite drawn from kPicture, or a short
// rendered text.
enum class Source { Picture, Text };

// One copy to draw. The table fills the fields by position, so a new field belongs at the end,
// with a default, or the rows shift.
struct Case {
    const char* what;
    Source source;
    // In pixels of the frame, and free to reach outside it. A width of 0 means the texture's own
    // size, which DrawCase fills in.
    rt::PixelRect dest;
    rt::Color tint = rt::Color::White();
    std::optional<SDL_Rect> part = std::nullopt;  // of the texture; whole when empty
    // In pixels of the frame; it cuts the copy only, not the background. Without one the whole
    // frame is open.
    std::optional<SDL_Rect> clip = std::nullopt;
    // Clockwise about the middle of `dest`, as SDL turns a copy when it is given no centre.
    // Negative angles and whole turns are allowed.
    float degrees = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
};

// Lets gtest print a failing case by its description instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << c.what;
}

const rt::Color kTint = rt::Color::FromBytes(200, 120, 60);
const rt::Color kHalf = rt::Color::FromBytes(255, 255, 255, 128);
// An alpha of 77 out of 255 lets about 30 percent of the picture through, on top of whatever alpha
// its own pixels have.
const rt::Color kTintedHalf = rt::Color::FromBytes(90, 250, 170, 77);

// Numbers to read the rows by: the picture is 20 x 14 and the frame 72 x 56. A copy at {60, 47,
// 20, 14} would end at x 80 and y 61, so it loses its last 8 columns and 5 rows; one that starts
// at x 80 misses the frame altogether. The part {-2, -3, 12, 30} covers x -2 to 10 and y -3 to 27,
// so it passes the picture's left, top and bottom.
const Case kCases[] = {
    {"one to one at whole pixels", Source::Picture, {5, 6, 20, 14}},
    {"one to one text", Source::Text, {3, 4, 0, 0}},
    {"fractional position truncated", Source::Picture, {5.7f, 6.3f, 20, 14}},
    {"negative fractional position", Source::Picture, {-5.5f, -3.2f, 20, 14}},
    {"clipped at the right and bottom", Source::Picture, {60, 47, 20, 14}},
    {"fractional size scales", Source::Picture, {5.2f, 6.9f, 20.6f, 13.4f}},
    {"upscaled", Source::Picture, {3, 4, 47.3f, 31.7f}},
    {"upscaled across the left and top", Source::Picture, {-10.4f, -7.7f, 47, 33}},
    {"upscaled across the right and bottom", Source::Picture, {40.5f, 30.2f, 47, 33}},
    {"downscaled", Source::Picture, {10, 10, 9, 7}},
    {"downscaled across the bottom", Source::Picture, {-3, 51, 13, 9}},
    {"beyond every edge", Source::Picture, {-20, -20, 113, 97}},
    {"text upscaled across the left", Source::Text, {-4.5f, 20, 50, 30}},
    {"tinted", Source::Picture, {5, 6, 20, 14}, kTint},
    {"tinted upscaled", Source::Picture, {5, 6, 33, 25}, kTint},
    {"half transparent", Source::Picture, {5, 6, 20, 14}, kHalf},
    {"tinted half transparent across an edge", Source::Picture, {-7, 30, 41, 29}, kTintedHalf},
    {"tinted half transparent text", Source::Text, {30, 3, 0, 0}, kTintedHalf},
    {"tinted text across an edge", Source::Text, {60, 40, 0, 0}, kTint},
    {"part of the picture", Source::Picture, {8, 9, 8, 6}, rt::Color::White(), SDL_Rect{3, 2, 8, 6}},
    {"part of the picture scaled", Source::Picture, {8, 9, 19, 23}, kTint, SDL_Rect{3, 2, 8, 6}},
    {"part reaching outside the picture", Source::Picture, {8, 9, 30, 30}, kHalf, SDL_Rect{-2, -3, 12, 30}},
    {"one to one inside a clip", Source::Picture, {5, 6, 20, 14}, kTint, std::nullopt, SDL_Rect{9, 8, 9, 5}},
    {"scaled inside a clip",
     Source::Picture,
     {2.5f, 3, 57, 41},
     rt::Color::White(),
     std::nullopt,
     SDL_Rect{11, 9, 30, 20}},
    {"downscaled inside a clip",
     Source::Picture,
     {12, 10, 13, 11},
     kHalf,
     std::nullopt,
     SDL_Rect{15, 13, 7, 4}},
    {"scaled across an edge and a clip",
     Source::Picture,
     {-9, -3, 57, 41},
     kTint,
     std::nullopt,
     SDL_Rect{4, 5, 30, 20}},
    {"a clip reaching outside the frame",
     Source::Picture,
     {2, 2, 47, 33},
     rt::Color::White(),
     std::nullopt,
     SDL_Rect{-5, -5, 20, 20}},
    {"outside the clip",
     Source::Picture,
     {40, 30, 25, 18},
     rt::Color::White(),
     std::nullopt,
     SDL_Rect{2, 2, 20, 20}},
    {"missing the frame", Source::Picture, {80, 10, 20, 14}},
    {"thinner than a pixel", Source::Picture, {10, 10, 0.6f, 5}},
    {"flipped", Source::Picture, {5, 6, 20, 14}, kHalf, std::nullopt, std::nullopt, 0, SDL_FLIP_HORIZONTAL},
    {"flipped both ways and scaled",
     Source::Picture,
     {5, 6, 31, 17},
     rt::Color::White(),
     std::nullopt,
     std::nullopt,
     0,
     static_cast<SDL_RendererFlip>(SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL)},
    {"turned", Source::Picture, {15, 12, 30, 21}, kTint, std::nullopt, std::nullopt, 33},
    {"turned a whole turn", Source::Picture, {15, 12, 30, 21}, kTint, std::nullopt, std::nullopt, -360},
    {"turned at its own size",
     Source::Picture,
     {20.6f, 17.2f, 20, 14},
     rt::Color::White(),
     std::nullopt,
     std::nullopt,
     71.5f},
    {"turned a little the other way",
     Source::Picture,
     {10.3f, 8.8f, 41.7f, 29.2f},
     kHalf,
     std::nullopt,
     std::nullopt,
     -7.25f},
    {"turned a quarter",
     Source::Picture,
     {12, 9, 33, 23},
     rt::Color::White(),
     std::nullopt,
     std::nullopt,
     90},
    {"turned half round and flipped",
     Source::Picture,
     {12.5f, 9, 33, 23},
     kTint,
     std::nullopt,
     std::nullopt,
     180,
     SDL_FLIP_HORIZONTAL},
    {"turned three quarters and flipped",
     Source::Picture,
     {12, 9.5f, 27, 40},
     kTintedHalf,
     std::nullopt,
     std::nullopt,
     -90,
     SDL_FLIP_VERTICAL},
    {"flipped at its own size",
     Source::Picture,
     {30, 20, 20, 14},
     rt::Color::White(),
     std::nullopt,
     std::nullopt,
     0,
     SDL_FLIP_VERTICAL},
    {"turned and flipped across the left and top",
     Source::Picture,
     {-12.7f, -9.1f, 44, 31},
     kTint,
     std::nullopt,
     std::nullopt,
     143,
     static_cast<SDL_RendererFlip>(SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL)},
    {"turned across the right and bottom",
     Source::Picture,
     {48.2f, 37.9f, 36, 25},
     kHalf,
     std::nullopt,
     std::nullopt,
     -211.4f},
    {"turned inside a clip",
     Source::Picture,
     {6, 4, 52, 40},
     rt::Color::White(),
     std::nullopt,
     SDL_Rect{14, 10, 25, 21},
     28},
    {"part of the picture turned",
     Source::Picture,
     {15, 12, 24, 30},
     kTint,
     SDL_Rect{4, 1, 9, 12},
     std::nullopt,
     305},
    {"turned and shrunk", Source::Picture, {30, 25, 7.6f, 5.3f}, kTintedHalf, std::nullopt, std::nullopt, 12},
};

// A frame of SDL's own software renderer, drawn as the renderer drew before it had a blitter.
class SdlFrame {
  public:
    // Each initialiser uses a member before it: the renderer draws into the surface, and both
    // caches make their textures with the renderer.
    SdlFrame()
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer_(SDL_CreateSoftwareRenderer(surface_.get())),
          sprites_(std::make_unique<rt::SpriteCache>(renderer_, false)),
          texts_(std::make_unique<rt::TextCache>(renderer_, false)) {
        // SDL starts a renderer with blending off. Triangles without a texture take this mode too,
        // so see-through ones would otherwise overwrite what lies below them.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    ~SdlFrame() {
        // The textures belong to the renderer and go first.
        sprites_.reset();
        texts_.reset();
        // The surface is a member and is freed only after this body has run, so the renderer goes
        // before the pixels it draws into.
        SDL_DestroyRenderer(renderer_);
    }
    // Opaque colours overwrite and the others blend. Blending is switched on again at the end
    // because Triangles sets no mode of its own and relies on finding it.
    void Fill(const rt::PixelRect& rect, rt::Color c) {
        SDL_SetRenderDrawColor(renderer_, c.Byte(c.r), c.Byte(c.g), c.Byte(c.b), c.Byte(c.a));
        SDL_SetRenderDrawBlendMode(renderer_, c.Byte(c.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        const SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
        SDL_RenderFillRectF(renderer_, &r);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    // SDL_RenderClear ignores a clip, but the fills after it do not: with several frames drawn in
    // a row, the clip left by the last Copy would cut the next background.
    void Clear(rt::Color c) {
        // A new frame: the last one's clip goes, as the renderer's does.
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, c.Byte(c.r), c.Byte(c.g), c.Byte(c.b), c.Byte(c.a));
        SDL_RenderClear(renderer_);
    }
    // `dest` comes separately because DrawCase may have filled in the size that `c.dest` leaves at
    // 0.
    void Copy(SDL_Texture* texture, const Case& c, const rt::PixelRect& dest) {
        SDL_RenderSetClipRect(renderer_, c.clip ? &*c.clip : nullptr);
        // A texture keeps its colour and alpha factors between draws, and the cache may hand out
        // the same texture again, so both are set for each copy, even for plain white.
        SDL_SetTextureColorMod(texture, c.tint.Byte(c.tint.r), c.tint.Byte(c.tint.g), c.tint.Byte(c.tint.b));
        SDL_SetTextureAlphaMod(texture, c.tint.Byte(c.tint.a));
        const SDL_FRect d{dest.x, dest.y, dest.w, dest.h};
        SDL_RenderCopyExF(renderer_, texture, c.part ? &*c.part : nullptr, &d, c.degrees, nullptr, c.flip);
    }
    // There is no index list, so each three vertices in a row make one triangle. A missing clip is
    // passed as null, which lifts an earlier one.
    void Triangles(const std::vector<SDL_Vertex>& vertices, const std::optional<SDL_Rect>& clip) {
        SDL_RenderSetClipRect(renderer_, clip ? &*clip : nullptr);
        SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr,
                           0);
    }
    Uint32 Pixel(int x, int y) const {
        // The pitch counts bytes and the pixels are four bytes each. With a pitch of 288 a row is
        // 72 values long, so (5, 2) is value 2 * 72 + 5 = 149.
        return static_cast<const Uint32*>(surface_->pixels)[y * surface_->pitch / 4 + x];
    }
    rt::SpriteCache& Sprites() { return *sprites_; }
    rt::TextCache& Texts() { return *texts_; }

  private:
    // The order of these members matters: they are initialised from top to bottom, each from the
    // ones above, and the surface is destroyed last.
    rt::SurfacePtr surface_;
    // Owned, though a plain pointer: the destructor destroys it.
    SDL_Renderer* renderer_;
    std::unique_ptr<rt::SpriteCache> sprites_;
    std::unique_ptr<rt::TextCache> texts_;
};

// Both frames get the same background: a clear, a see-through fill, then opaque and see-through
// bars, some thinner than a pixel, so that the destination's colour and alpha vary under every copy.
template <class Frame>
void DrawBackground(Frame& frame) {
    // An alpha of 100 leaves the frame itself see-through, so a copy that gets the destination's
    // alpha wrong shows up as well as one that gets its colour wrong.
    frame.Clear(rt::Color::FromBytes(200, 10, 70, 100));
    // Ends at y 44.8, inside a row of pixels, so both sides must also agree on how they round the
    // edge of a fill.
    frame.Fill({0, 0, kWidth, kHeight * 0.8f}, rt::Color::FromBytes(30, 60, 90, 200));
    // The upright bars start at x 3.3 and the last at 68.1, where it runs past the right edge at
    // 72.7. Their alphas go from 60 to 252, so they all blend. The level bars are 0.4 thick for i
    // = 0, 3 and 6; those for i = 0, 4 and 8 are opaque and take the overwriting path of Fill, the
    // rest have alphas from 17 to 119.
    for (int i = 0; i < 9; ++i) {
        const float x = 3.3f + 8.1f * i;
        frame.Fill({x, -2.5f, 4.6f, kHeight + 5.0f},
                   rt::Color::FromBytes(40 * i % 256, 250 - 25 * i, 99, 60 + 24 * i));
        frame.Fill({-1, x * 0.7f, kWidth + 2.0f, i % 3 == 0 ? 0.4f : 2.7f},
                   rt::Color::FromBytes(220, 30 * i, 140, i % 4 == 0 ? 255 : 17 * i));
    }
}

// Gives the renderer the names Clear and Fill that DrawBackground calls. It only refers to the
// renderer, which must outlive it.
class RendererFrame {
  public:
    explicit RendererFrame(rt::Renderer& renderer) : renderer_(renderer) {}
    void Clear(rt::Color c) { renderer_.Clear(c); }
    void Fill(const rt::PixelRect& rect, rt::Color c) { renderer_.FillRect(rect, c); }

  private:
    rt::Renderer& renderer_;
};

// gtest builds a new fixture for each test, so a case starts with a fresh renderer and a fresh SDL
// frame.
class BlitterTest : public testing::TestWithParam<Case> {
  protected:
    // Runs after both members are built. That is early enough, since the sprite is looked up by
    // name only in TextureOf, and each new fixture defines it again with the same picture.
    BlitterTest() { rt::Sprite::Define("blitter_test_picture", kPicture); }

    std::unique_ptr<rt::Renderer> renderer = rt::Renderer::Offscreen(kWidth, kHeight);
    SdlFrame sdl;
};

// An SDL texture works only with the renderer that made it, so the caller passes the caches of the
// frame it will draw into. The texture's size comes back through `w` and `h`.
SDL_Texture* TextureOf(rt::SpriteCache& sprites, rt::TextCache& texts, Source source, int* w, int* h) {
    if (source == Source::Text) {
        const rt::TextCache::Rendered text = texts.Get({.text = "Agy 9", .pixelSize = 15});
        *w = text.width;
        *h = text.height;
        return text.fill;
    }
    SDL_Texture* texture = sprites.Get(rt::Sprite::Load("blitter_test_picture"), 1.0f).texture;
    SDL_QueryTexture(texture, nullptr, nullptr, w, h);
    return texture;
}

// Every pixel of the renderer's frame is the SDL frame's.
void ExpectSamePixels(const rt::Renderer& renderer, const SdlFrame& sdl) {
    const rt::SurfacePtr frame = renderer.ReadFrame();
    // Ends only this function: the test is marked as failed, but its caller goes on.
    ASSERT_TRUE(frame);
    int differing = 0;
    std::ostringstream first;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // The raw 32 bits are compared, alpha included and with no tolerance, which needs both
            // frames to keep their pixels in the same format.
            const Uint32 got = static_cast<const Uint32*>(frame->pixels)[y * frame->pitch / 4 + x];
            const Uint32 want = sdl.Pixel(x, y);
            // The count goes up only for a differing pixel, and the text is written only for the
            // first. With three wrong pixels the message says 3 and gives one position.
            if (got != want && differing++ == 0)
                first << "first at (" << x << ", " << y << "): " << std::hex << got << " instead of " << want;
        }
    EXPECT_EQ(differing, 0) << first.str();
}

// Draws the case's copy into both frames, over the background.
void DrawCase(const Case& c, rt::Renderer& renderer, SdlFrame& sdl) {
    renderer.BeginFrame();
    RendererFrame ours(renderer);
    DrawBackground(ours);
    DrawBackground(sdl);

    int w = 0, h = 0;
    SDL_Texture* mine = TextureOf(renderer.Sprites(), renderer.Texts(), c.source, &w, &h);
    // Overwrites the size the line above stored. Both copies are then drawn with one `dest`, so a
    // text without a size gets that of SDL's texture on both sides.
    SDL_Texture* theirs = TextureOf(sdl.Sprites(), sdl.Texts(), c.source, &w, &h);
    ASSERT_TRUE(mine && theirs);
    // Texts are drawn at their own size where the case gives none.
    rt::PixelRect dest = c.dest;
    // Only the width is tested, and the comma keeps both assignments under the `if`, so a height
    // given beside a width of 0 is replaced too.
    if (dest.w == 0) dest.w = static_cast<float>(w), dest.h = static_cast<float>(h);
    if (c.clip)
        renderer.ClipTo({static_cast<float>(c.clip->x), static_cast<float>(c.clip->y),
                         static_cast<float>(c.clip->w), static_cast<float>(c.clip->h)});
    // The renderer takes its clip beforehand through ClipTo, while `sdl.Copy` sets it from the
    // case itself.
    renderer.DrawTexture(mine, c.part ? &*c.part : nullptr, dest, c.tint, c.degrees, c.flip);
    sdl.Copy(theirs, c, dest);
}

TEST_P(BlitterTest, DrawsTheSamePixelsAsSdl) {
    DrawCase(GetParam(), *renderer, sdl);
    ExpectSamePixels(*renderer, sdl);
}

// A copy drawn at the same size frame after frame is scaled once and kept: every frame still
// matches SDL's, the first ones (scaled as drawn) and the later ones (from the kept copy).
TEST_P(BlitterTest, DrawsTheSamePixelsAsSdlFrameAfterFrame) {
    // All five frames use the fixture's one renderer; a new one per frame would never have a kept
    // copy to draw from.
    for (int frame = 0; frame < 5; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        DrawCase(GetParam(), *renderer, sdl);
        ExpectSamePixels(*renderer, sdl);
    }
}

// The last argument makes each test's name from its case. gtest needs these names to differ within
// a suite.
INSTANTIATE_TEST_SUITE_P(AwkwardCopies, BlitterTest, testing::ValuesIn(kCases), NamedAfterWhat{});

// Triangles as the game draws them (a line's segments and round joins) and as SDL treats them
// specially (two in a row making an upright rectangle of one colour), across edges and clips.
struct TriangleCase {
    const char* what;
    // Called when the test runs; it gives three vertices for each triangle.
    std::function<std::vector<SDL_Vertex>()> vertices;
    std::optional<SDL_Rect> clip = std::nullopt;
};

std::ostream& operator<<(std::ostream& out, const TriangleCase& c) {
    return out << c.what;
}

SDL_Vertex Corner(float x, float y, SDL_Color c) {
    return {{x, y}, c, {0, 0}};
}

// Keeps the corners in the order given, and so the way the triangle turns. The texture coordinates
// stay 0, as no texture is drawn.
void AddTriangle(std::vector<SDL_Vertex>& to, SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_Color colour) {
    for (SDL_FPoint p : {a, b, c})
        to.push_back({p, colour, {0, 0}});
}

// A line through `points`, `half` pixels either side, with a fan of triangles at each bend: the
// vertices LineRenderer draws.
std::vector<SDL_Vertex> Line(std::vector<SDL_FPoint> points, float half, SDL_Color colour) {
    // A line of n points gives two triangles for each of its n - 1 segments and eight for each of
    // its n - 2 bends. Four points make 3 * 2 + 2 * 8 = 22 triangles, or 66 vertices.
    std::vector<SDL_Vertex> v;
    for (size_t i = 1; i < points.size(); ++i) {
        const SDL_FPoint p = points[i - 1], q = points[i];
        // Neighbouring points must differ: a length of 0 would turn the corners below into NaN.
        const float length = std::hypot(q.x - p.x, q.y - p.y);
        // The segment's direction turned by a quarter and stretched to `half`. From (0, 0) to (10,
        // 0) with `half` 2 this is (0, 2), so the corners lie at y 2 and y -2.
        const float nx = -(q.y - p.y) / length * half, ny = (q.x - p.x) / length * half;
        AddTriangle(v, {p.x + nx, p.y + ny}, {p.x - nx, p.y - ny}, {q.x - nx, q.y - ny}, colour);
        AddTriangle(v, {p.x + nx, p.y + ny}, {q.x - nx, q.y - ny}, {q.x + nx, q.y + ny}, colour);
        // The last point is an end and not a bend, so it gets no fan; the first gets none either.
        if (i + 1 == points.size()) break;
        constexpr int kFan = 8;
        // Eight triangles of 45 degrees go all the way round the bend, so they overlap the ends of
        // both segments. A see-through colour is blended more than once there.
        for (int k = 0; k < kFan; ++k) {
            const float a0 = 2 * std::numbers::pi_v<float> * k / kFan,
                        a1 = 2 * std::numbers::pi_v<float> * (k + 1) / kFan;
            AddTriangle(v, q, {q.x + half * std::cos(a0), q.y + half * std::sin(a0)},
                        {q.x + half * std::cos(a1), q.y + half * std::sin(a1)}, colour);
        }
    }
    return v;
}

// An upright rectangle as two triangles sharing a diagonal.
std::vector<SDL_Vertex> Rectangle(float x, float y, float w, float h, SDL_Color colour) {
    std::vector<SDL_Vertex> v;
    AddTriangle(v, {x, y}, {x + w, y}, {x + w, y + h}, colour);
    AddTriangle(v, {x, y}, {x + w, y + h}, {x, y + h}, colour);
    return v;
}

// Opaque, so a pixel drawn twice looks like one drawn once. Only kGlass shows whether overlapping
// triangles blend as often as SDL blends them.
constexpr SDL_Color kRope{233, 190, 120, 255};
constexpr SDL_Color kGlass{90, 250, 170, 77};

const TriangleCase kTriangleCases[] = {
    {"a bent line",
     [] {
         return Line({{4.3f, 50.2f}, {20.7f, 12.4f}, {41.1f, 30.9f}, {66.5f, 8.2f}}, 2.6f, kRope);
     }},
    {"a see-through line over itself",
     [] {
         return Line({{3, 3}, {60.5f, 40.25f}, {10.75f, 44}, {50, 2.5f}}, 3.4f, kGlass);
     }},
    {"a hairline",
     [] {
         return Line({{2.2f, 30.1f}, {69.9f, 33.7f}, {35, 54.6f}}, 0.3f, kRope);
     }},
    {"a line across every edge",
     [] {
         return Line({{-15.5f, 20}, {40, -9.7f}, {88, 47}, {20, 70.2f}}, 4.1f, kGlass);
     }},
    {"a line inside a clip",
     [] {
         return Line({{1, 1}, {70, 55}, {5, 50}}, 5.2f, kRope);
     },
     SDL_Rect{12, 9, 37, 26}},
    {"an upright rectangle", [] { return Rectangle(7.5f, 9.25f, 30.5f, 17.75f, kRope); }},
    {"a see-through upright rectangle across an edge",
     [] { return Rectangle(-6.5f, 30, 40, 35.5f, kGlass); }},
    {"rectangles and a triangle between them",
     [] {
         // The rectangles take vertices 0 to 5 and 9 to 14, with the triangle at 6 to 8 between
         // them. The second rectangle thus starts at the fourth triangle, and a search that only
         // steps two triangles at a time would miss it.
         std::vector<SDL_Vertex> v = Rectangle(3, 3, 20, 12, kGlass);
         AddTriangle(v, {30, 5}, {60.6f, 25.3f}, {33.2f, 44.4f}, kRope);
         for (const SDL_Vertex& corner : Rectangle(40, 30, 25.5f, 20, kRope))
             v.push_back(corner);
         return v;
     }},
    {"corners of three colours",
     [] {
         // Colour and alpha both vary across the triangle, from 255 at one corner to 120 and 30 at
         // the others.
         return std::vector<SDL_Vertex>{Corner(5, 4, {255, 0, 0, 255}), Corner(66, 20, {0, 255, 0, 120}),
                                        Corner(20, 52, {0, 0, 255, 30})};
     }},
    {"turning either way",
     [] {
         std::vector<SDL_Vertex> v;
         // This triangle and the next list their corners in opposite directions; neither may be
         // dropped as facing away.
         AddTriangle(v, {5, 5}, {30, 8}, {12, 40}, kGlass);
         AddTriangle(v, {40, 5}, {50, 45}, {68, 9}, kGlass);
         return v;
     }},
    {"flat and thinner than a pixel",
     [] {
         std::vector<SDL_Vertex> v;
         // All three corners lie on y 5, so the triangle has no area.
         AddTriangle(v, {5, 5}, {30, 5}, {60, 5}, kRope);
         AddTriangle(v, {10.2f, 20}, {10.7f, 50}, {10.9f, 30}, kRope);
         // Two corners lie less than a pixel outside the frame, where rounding down and cutting
         // off the fraction differ: -0.7 becomes -1 one way and 0 the other.
         AddTriangle(v, {-0.7f, -0.6f}, {20.2f, -0.2f}, {0.4f, 25.9f}, kGlass);
         return v;
     }},
};

class TriangleFillTest : public testing::TestWithParam<TriangleCase> {
  protected:
    std::unique_ptr<rt::Renderer> renderer = rt::Renderer::Offscreen(kWidth, kHeight);
    SdlFrame sdl;
};

TEST_P(TriangleFillTest, DrawsTheSamePixelsAsSdl) {
    const TriangleCase& c = GetParam();
    const std::vector<SDL_Vertex> vertices = c.vertices();
    // Drawn by the fill itself, not handed back to SDL.
    ASSERT_TRUE(rt::TriangleFill::Handles(vertices.data(), static_cast<int>(vertices.size())));
    renderer->BeginFrame();
    RendererFrame ours(*renderer);
    DrawBackground(ours);
    DrawBackground(sdl);
    if (c.clip)
        renderer->ClipTo({static_cast<float>(c.clip->x), static_cast<float>(c.clip->y),
                          static_cast<float>(c.clip->w), static_cast<float>(c.clip->h)});
    renderer->DrawTriangles(vertices);
    sdl.Triangles(vertices, c.clip);
    ExpectSamePixels(*renderer, sdl);
}

INSTANTIATE_TEST_SUITE_P(AwkwardTriangles, TriangleFillTest, testing::ValuesIn(kTriangleCases),
                         NamedAfterWhat{});

TEST(TriangleFillTest, LeavesToSdlWhatItCannotDrawAlike) {
    // One corner is sound, one far outside any frame and one not a number. NaN fails every ordered
    // comparison, so a check that only looks for values that are too large would let it through.
    const SDL_Vertex fine = Corner(1, 2, kRope), far = Corner(1e5f, 2, kRope),
                     nowhere = Corner(std::nanf(""), 2, kRope);
    // The first two lists are refused for their count, as 2 and 4 vertices make no whole
    // triangles. The other two have three vertices each, so only a coordinate can be the reason.
    const std::vector<std::vector<SDL_Vertex>> refused = {
        {fine, fine}, {fine, fine, fine, fine}, {fine, far, fine}, {nowhere, fine, fine}};
    for (const std::vector<SDL_Vertex>& v : refused)
        EXPECT_FALSE(rt::TriangleFill::Handles(v.data(), static_cast<int>(v.size())))
            << v.size() << " vertices";
}

}  // namespace
