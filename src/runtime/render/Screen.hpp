#pragma once

#include "runtime/core/Vec2.hpp"

namespace rt {

// The drawable area in pixels and the portrait game view inside it. The view keeps the 9:16
// shape of the game and is centred, with bars left and right or above and below (letterboxing).
// A window on a high-density display (a phone, a laptop's retina screen) is measured in points
// and drawn in pixels, several per point: mouse positions come in points and are scaled by it.
class Screen {
  public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;
    static constexpr float kAspect = 9.0f / 16.0f;

    struct Viewport {
        float x, y, width, height;  // pixels, y down
    };

    static int Width() { return width_; }
    static int Height() { return height_; }
    static void SetSize(int width, int height);
    static float PixelsPerPoint() { return pixelsPerPoint_; }
    static void SetPixelsPerPoint(float pixelsPerPoint);
    static Viewport GameViewport();

  private:
    static inline int width_ = kDefaultWidth;
    static inline int height_ = kDefaultHeight;
    static inline float pixelsPerPoint_ = 1.0f;
};

}  // namespace rt
