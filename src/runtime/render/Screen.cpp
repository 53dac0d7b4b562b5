#include "runtime/render/Screen.hpp"

#include <algorithm>

namespace rt {

void Screen::SetSize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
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
