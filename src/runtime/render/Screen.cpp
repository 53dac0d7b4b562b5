/*
 * Derives the game view and the safe area from the window size and insets held in static state.
 * Both are worked out anew on each call, so a pixel is turned into a view point through the
 * viewport of the current size.
 */
#include "runtime/render/Screen.hpp"

#include <algorithm>
#include <cmath>

namespace rt {

void Screen::SetSize(int width, int height) {
    // Sides of at least 1 keep the divisions by the height and by the viewport's sides away from
    // zero.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

void Screen::SetPixelsPerPoint(float pixelsPerPoint) {
    // Anything but a sensible ratio (a window of no size reports none) leaves points as pixels.
    pixelsPerPoint_ = std::isfinite(pixelsPerPoint) && pixelsPerPoint >= 0.25f && pixelsPerPoint <= 16.0f
                          ? pixelsPerPoint
                          : 1.0f;
}

namespace {
// With a third of the side as the limit, two opposite insets still leave a third between them.
float Bounded(float inset, float side) {
    return std::isfinite(inset) ? std::clamp(inset, 0.0f, side / 3) : 0.0f;
}
}  // namespace

// Bounded against the size stored at this moment, so SetSize goes first.
void Screen::SetSafeInsets(Insets insets) {
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    insets_ = {Bounded(insets.top, h), Bounded(insets.right, w), Bounded(insets.bottom, h),
               Bounded(insets.left, w)};
}

Screen::Viewport Screen::SafeArea() {
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    return {insets_.left, insets_.top, w - insets_.left - insets_.right, h - insets_.top - insets_.bottom};
}

Screen::Viewport Screen::GameViewport() {
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    // Wider than 9:16: 1200 x 960 gives a view 540 wide with 330 left on either side.
    if (w / h > kAspect) {
        const float viewWidth = h * kAspect;
        return {(w - viewWidth) / 2, 0, viewWidth, h};
    }
    const float viewHeight = w / kAspect;
    return {0, (h - viewHeight) / 2, w, viewHeight};
}

Vec2 Screen::ToViewPoint(Vec2 pixels) {
    const Viewport v = GameViewport();
    // In double, so that the error left before the rounding stays a tiny part of a grid step.
    const double x = (double(pixels.x) - v.x) / v.width * kViewWidth;
    const double y = (double(pixels.y) - v.y) / v.height * kViewHeight;
    return OnViewGrid({static_cast<float>(x), static_cast<float>(y)});
}

Vec2 Screen::OnViewGrid(Vec2 viewPoint) {
    // For example 10.01 * 64 = 640.64, rounded to 641, gives 10.015625.
    return {std::round(viewPoint.x * kViewGridSteps) / kViewGridSteps,
            std::round(viewPoint.y * kViewGridSteps) / kViewGridSteps};
}

}  // namespace rt
