/*
 * Loads small scenes into a headless engine, runs frames, and reads back the pixels that were
 * drawn. Show wraps the object texts into a scene with a camera, loads it and hands over to Draw,
 * which runs one frame and stores the picture in frame_. The pixel and colour lookups read that
 * stored picture, so a change to the scene shows in them only after another Draw. The mouse
 * helpers report their input first and then call Draw, so the frame that follows can react to it.
 */
#include "runtime/render/RenderFixture.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "runtime/input/Input.hpp"
#include "runtime/render/Camera.hpp"
#include "runtime/render/Screen.hpp"
#include "runtime/render/Sprite.hpp"
#include "runtime/ui/Canvas.hpp"

namespace {
void DefineTestSprites() {
    rt::Sprite::Define("test_square", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
        <rect width="100" height="100" fill="#ffffff"/></svg>)");
    rt::Sprite::Define("test_bar", R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">
        <rect width="200" height="100" fill="#ffffff"/></svg>)");
    rt::Sprite::Define("test_bordered", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
        <rect width="100" height="100" fill="#ff0000"/><rect x="20" y="20" width="60" height="60" fill="#ffffff"/></svg>)");
}
}  // namespace

// Letters and digits are kept; anything else is dropped and makes the next kept character upper
// case: "natural: 200 x 100 SVG pixels" becomes "Natural200X100SVGPixels". Descriptions that
// differ only in punctuation give the same name, which GoogleTest rejects within one suite.
std::string CaseName(std::string_view description) {
    std::string name;
    bool startWord = true;
    for (const char c : description) {
        // The cast matters because isalnum and toupper are undefined for negative values, which a
        // plain char can hold.
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            startWord = true;
            continue;
        }
        name += startWord ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        startWord = false;
    }
    return name;
}

// The limit is inclusive and applies to each channel alone: with a tolerance of 6, red 10 matches
// 16 but not 17, however close green and blue are.
bool Rgb::Near(const Rgb& o, int tolerance) const {
    return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance && std::abs(b - o.b) <= tolerance;
}

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// The harness member is declared before the reference, so the engine exists when its render system
// is looked up. The pictures are defined here so that scenes loaded by a test can name them.
RenderFixture::RenderFixture() : render(h.engine().GetSystem<rt::RenderSystem>()) {
    DefineTestSprites();
    UseScreen(rt::Screen::kDefaultWidth, rt::Screen::kDefaultHeight);
}

// The screen size is set through a static call and is not part of the fixture, so the default is
// put back for the next test.
RenderFixture::~RenderFixture() {
    rt::Screen::SetSize(rt::Screen::kDefaultWidth, rt::Screen::kDefaultHeight);
}

std::string RenderFixture::CameraObject() {
    return R"({"name": "Camera", "components": [{"type": "Camera", "backgroundColor": [10, 20, 40]}]})";
}

std::string RenderFixture::CanvasObject(const std::string& children, int sortingOrder) {
    return R"({"name": "Canvas", "components": [{"type": "Canvas", "sortingOrder": )" +
           std::to_string(sortingOrder) + R"(}], "children": [)" + children + "]}";
}

void RenderFixture::UseScreen(int width, int height) {
    render.UseOffscreenTarget(width, height);
}

void RenderFixture::Show(const std::string& objects) {
    // The comma is added only when there are objects, since a trailing one would make the JSON
    // array invalid.
    h.LoadScene(R"({"objects": [)" + CameraObject() + (objects.empty() ? "" : ", " + objects) + "]}");
    Draw();
}

void RenderFixture::Draw() {
    h.Frame();
    frame_ = render.Target()->ReadFrame();
}

// Coordinates are cut toward zero, so 12.9 reads column 12. A point outside the frame fails the
// test and gives -1 in each channel, which no drawn pixel can equal.
Rgb RenderFixture::PixelAt(rt::Vec2 screen) const {
    const int x = static_cast<int>(screen.x), y = static_cast<int>(screen.y);
    EXPECT_TRUE(frame_ && x >= 0 && y >= 0 && x < frame_->w && y < frame_->h)
        << "no pixel at " << x << ", " << y;
    // EXPECT_TRUE records a failure but carries on, so the same bounds are tested again before
    // memory is read.
    if (!frame_ || x < 0 || y < 0 || x >= frame_->w || y >= frame_->h) return {-1, -1, -1};
    // The pitch is the row length in bytes and may include padding, so the row is found on a byte
    // pointer before the pixels are read as 32-bit values.
    const auto* row = static_cast<const Uint8*>(frame_->pixels) + y * frame_->pitch;
    const Uint32 argb = reinterpret_cast<const Uint32*>(row)[x];
    return {static_cast<int>((argb >> 16) & 0xff), static_cast<int>((argb >> 8) & 0xff),
            static_cast<int>(argb & 0xff)};
}

// Needs a main camera in the loaded scene, which Show provides.
Rgb RenderFixture::PixelAtWorld(rt::Vec2 world) const {
    return PixelAt(rt::Camera::Main()->WorldToScreenPoint(world));
}

Rgb RenderFixture::PixelAtCanvas(rt::Vec2 canvasPoint) const {
    return PixelAt(rt::Canvas::CanvasToScreen(canvasPoint));
}

ColourArea RenderFixture::FindColour(const Rgb& colour, const rt::PixelRect& region, int tolerance) const {
    ColourArea area;
    // Left and top start at the region's far edge and right and bottom at -1, so the first match
    // sets all four. With no match the count stays 0 and the box is not meaningful.
    area.left = static_cast<int>(region.x + region.w);
    area.top = static_cast<int>(region.y + region.h);
    if (!frame_) return area;
    // The region is clipped to the frame, and its far edges are exclusive: x 10 with width 20
    // searches columns 10 to 29.
    const int x0 = std::max(0, static_cast<int>(region.x)), y0 = std::max(0, static_cast<int>(region.y));
    const int x1 = std::min(frame_->w, static_cast<int>(region.x + region.w));
    const int y1 = std::min(frame_->h, static_cast<int>(region.y + region.h));
    for (int y = y0; y < y1; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(frame_->pixels) + y * frame_->pitch);
        for (int x = x0; x < x1; ++x) {
            const Rgb c{static_cast<int>((row[x] >> 16) & 0xff), static_cast<int>((row[x] >> 8) & 0xff),
                        static_cast<int>(row[x] & 0xff)};
            if (!c.Near(colour, tolerance)) continue;
            ++area.count;
            area.left = std::min(area.left, x);
            area.top = std::min(area.top, y);
            area.right = std::max(area.right, x);
            area.bottom = std::max(area.bottom, y);
        }
    }
    return area;
}

void RenderFixture::PressAt(rt::Vec2 canvasPoint) {
    rt::Input::MouseButton(0, true, rt::Canvas::CanvasToScreen(canvasPoint));
    Draw();
}

void RenderFixture::MoveTo(rt::Vec2 canvasPoint) {
    rt::Input::MouseMove(rt::Canvas::CanvasToScreen(canvasPoint));
    Draw();
}

void RenderFixture::ReleaseAt(rt::Vec2 canvasPoint) {
    rt::Input::MouseButton(0, false, rt::Canvas::CanvasToScreen(canvasPoint));
    Draw();
}

// Press and release fall in two separate frames, and the stored picture is the one after the
// release.
void RenderFixture::ClickAt(rt::Vec2 canvasPoint) {
    PressAt(canvasPoint);
    ReleaseAt(canvasPoint);
}
