#include "runtime/render/Screen.hpp"

#include <algorithm>
#include <cmath>

namespace rt {

void Screen::SetSize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

void Screen::SetPixelsPerPoint(float pixelsPerPoint) {
    // Anything but a sensible ratio (a window of no size reports none) leaves points as pixels.
    pixelsPerPoint_ = std::isfinite(pixelsPerPoint) && pixelsPerPoint >= 0.25f && pixelsPerPoint <= 16.0f
                          ? pixelsPerPoint
                          : 1.0f;
}

Screen::Viewport Screen::GameViewport() {
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    if (w / h > kAspect) {
        const float viewWidth = h * kAspect;
        return {(w - viewWidth) / 2, 0, viewWidth, h};
    }
    const float viewHeight = w / kAspect;
    return {0, (h - viewHeight) / 2, w, viewHeight};
}

}  // namespace rt
