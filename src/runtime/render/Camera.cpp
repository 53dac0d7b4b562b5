#include "runtime/render/Camera.hpp"

#include "runtime/core/Transform.hpp"
#include "runtime/render/Screen.hpp"

namespace rt {

RT_REGISTER_COMPONENT(Camera);

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("eventMask", &Camera::eventMask)
        .Field("backgroundOrdersBelow", &Camera::backgroundOrdersBelow);
}

Camera* Camera::Main() {
    return main_.Get();
}

void Camera::Awake() {
    main_ = this;
}

void Camera::OnDestroy() {
    // A camera that woke later may hold the place by now and must keep it.
    if (main_ == this) main_ = nullptr;
}

float Camera::HalfWidth() const {
    return orthographicSize * Screen::kAspect;
}

float Camera::PixelsPerUnit() const {
    // The default size of 6.4 in a view 1280 pixels high gives 1280 / 12.8 = 100.
    return Screen::GameViewport().height / (2 * orthographicSize);
}

// Through the game view's reference pixels, never the window's: the same point of the view aims
// at the same world point, to the bit, in a window of any size.
Vec2 Camera::ScreenToWorldPoint(Vec2 p) const {
    const Vec2 view = Screen::ToViewPoint(p);
    const Vec2 centre = transform().Position().xy();
    const float viewPixelsPerUnit = Screen::kViewHeight / (2 * orthographicSize);
    return {centre.x + (view.x - Screen::kViewWidth / 2) / viewPixelsPerUnit,
            centre.y - (view.y - Screen::kViewHeight / 2) / viewPixelsPerUnit};
}

Vec2 Camera::WorldToScreenPoint(Vec2 w) const {
    const Screen::Viewport v = Screen::GameViewport();
    const Vec2 centre = transform().Position().xy() - shakeOffset_;
    const float ppu = PixelsPerUnit();
    return {v.x + v.width / 2 + (w.x - centre.x) * ppu, v.y + v.height / 2 - (w.y - centre.y) * ppu};
}

}  // namespace rt
