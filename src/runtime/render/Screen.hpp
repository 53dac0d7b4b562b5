#pragma once

#include "runtime/core/Vec2.hpp"

namespace rt {

// How far in from each edge of the screen its safe area begins, in pixels.
struct ScreenInsets {
    float top = 0, right = 0, bottom = 0, left = 0;
};

// The drawable area in pixels and the portrait game view inside it. The view keeps the 9:16
// shape of the game and is centred; on a screen of another shape the strips beside it or above and
// below it are drawn too (the scene's background, the interface's edges), but the play field is
// the view alone. The safe area is the screen less its insets (a notch, rounded corners, a
// gesture bar), where edge-anchored controls stay.
// A window on a high-density display (a phone, a laptop's retina screen) is measured in points
// and drawn in pixels, several per point: mouse positions come in points and are scaled by it.
class Screen {
  public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;
    static constexpr float kAspect = 9.0f / 16.0f;
    // The game view's own measure, whatever the window: the UI's reference resolution.
    static constexpr float kViewWidth = 1080.0f;
    static constexpr float kViewHeight = 1920.0f;
    // View points lie on a grid of this many steps per reference pixel (see ToViewPoint).
    static constexpr float kViewGridSteps = 64.0f;

    struct Viewport {
        float x, y, width, height;  // pixels, y down
    };
    using Insets = ScreenInsets;

    static int Width() { return width_; }
    static int Height() { return height_; }
    static void SetSize(int width, int height);
    static float PixelsPerPoint() { return pixelsPerPoint_; }
    static void SetPixelsPerPoint(float pixelsPerPoint);
    static Viewport GameViewport();
    // A window pixel as a point of the game view in reference pixels (origin at the view's top
    // left, y down), rounded to the view grid. The rounding makes the rules independent of the
    // window: a point of the view reached through windows of different sizes (a script's point, a
    // finger on two phones) differs there by far less than a grid step before it, and is the same
    // point after it, to the bit.
    static Vec2 ToViewPoint(Vec2 pixels);
    // The nearest point of the view grid.
    static Vec2 OnViewGrid(Vec2 viewPoint);
    // Each inset is kept within a third of the screen; anything not a number counts as none.
    static void SetSafeInsets(Insets insets);
    static Insets SafeInsets() { return insets_; }
    static Viewport SafeArea();

  private:
    static inline int width_ = kDefaultWidth;
    static inline int height_ = kDefaultHeight;
    static inline float pixelsPerPoint_ = 1.0f;
    static inline Insets insets_;
};

}  // namespace rt
