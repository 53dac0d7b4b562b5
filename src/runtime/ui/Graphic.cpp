/*
 * Gives drawn elements their tinted colour and their pointer test. The test grows the element's
 * rectangle in canvas units and only then turns it into pixels, so the least hit size scales with
 * the screen.
 */
#include "runtime/ui/Graphic.hpp"

#include <algorithm>

#include "runtime/ui/Canvas.hpp"
#include "runtime/ui/RectTransform.hpp"

namespace rt {

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget)
        .Field("minHitSize", &Graphic::minHitSize)
        .Field("hitOffset", &Graphic::hitOffset);
}

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

rt::Color Graphic::DrawnColor() const {
    // Channels multiply, so a white tint changes nothing and alphas of 0.5 and 0.5 give 0.25.
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

bool Graphic::IsRaycastHit(Vec2 p) const {
    if (!rectTransform()) return false;
    const UiRect area = HitArea();
    const Vec2 topLeft = Canvas::CanvasToScreen({area.min.x, area.max.y});
    const Vec2 bottomRight = Canvas::CanvasToScreen({area.max.x, area.min.y});
    return PixelRect{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y}.Contains(p);
}

UiRect Graphic::HitArea() const {
    const RectTransform* rect = rectTransform();
    return rect ? GrownTo(rect->Rect(), minHitSize, hitOffset) : UiRect{};
}

UiRect Graphic::GrownTo(const UiRect& rect, Vec2 minSize, Vec2 offset) {
    const Vec2 size = rect.Size();
    // Half the shortfall goes to each side: a width of 40 with a minimum of 100 grows by 30 left
    // and right, and a width of 200 stays as it is.
    const Vec2 grow{std::max(0.0f, minSize.x - size.x) / 2, std::max(0.0f, minSize.y - size.y) / 2};
    return {rect.min - grow + offset, rect.max + grow + offset};
}

}  // namespace rt
