#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "runtime/core/Vec2.hpp"
#include "runtime/harness/Harness.hpp"
#include "runtime/render/RenderSystem.hpp"
#include "runtime/render/SdlHandles.hpp"

// A colour read back from a drawn frame, 8 bits a channel.
struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
    // Within a few steps per channel: edges and scaling blur a little.
    bool Near(const Rgb& o, int tolerance = 6) const;
};
std::ostream& operator<<(std::ostream& out, const Rgb& c);

// A test name from a case's description: "same order: the later one" is "SameOrderTheLaterOne".
std::string CaseName(std::string_view description);
// Names parameterised tests after the `what` of their case.
struct NamedAfterWhat {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const {
        return CaseName(info.param.what);
    }
};

// Where pixels of one colour lie in a part of the frame.
struct ColourArea {
    int count = 0;
    int left = 0, top = 0, right = -1, bottom = -1;  // bounding box, inclusive
};

// The real engine, headless, drawing into a picture of its own (540 x 960 unless a test says
// otherwise). Test pictures are defined in code: "test_square" (100 x 100, white), "test_bar"
// (200 x 100, white) and "test_bordered" (100 x 100, white with a 20-pixel red border).
class RenderFixture : public testing::Test {
  protected:
    static constexpr Rgb kBackground{10, 20, 40};
    static constexpr Rgb kRed{255, 0, 0};
    static constexpr Rgb kBlue{0, 0, 255};
    static constexpr Rgb kBlack{0, 0, 0};

    RenderFixture();
    ~RenderFixture() override;

    // The camera object of every test scene: default view, background kBackground.
    static std::string CameraObject();
    // A canvas object named "Canvas" holding the given child objects (JSON texts, comma-joined).
    static std::string CanvasObject(const std::string& children, int sortingOrder = 0);
    void UseScreen(int width, int height);
    // Loads a scene of the given objects (JSON texts, joined with commas) and draws a frame.
    void Show(const std::string& objects);
    // Runs one frame and keeps its picture.
    void Draw();
    Rgb PixelAt(rt::Vec2 screen) const;
    Rgb PixelAtWorld(rt::Vec2 world) const;
    // Canvas units (1080 x 1920, y up) to the pixel they are drawn on.
    Rgb PixelAtCanvas(rt::Vec2 canvasPoint) const;
    ColourArea FindColour(const Rgb& colour, const rt::PixelRect& region, int tolerance = 40) const;
    // The mouse, through the input and event systems, one frame each; points in canvas units.
    void PressAt(rt::Vec2 canvasPoint);
    void MoveTo(rt::Vec2 canvasPoint);
    void ReleaseAt(rt::Vec2 canvasPoint);
    void ClickAt(rt::Vec2 canvasPoint);

    rt::Harness h;
    rt::RenderSystem& render;

  private:
    rt::SurfacePtr frame_;
};
