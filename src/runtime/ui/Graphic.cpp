/*
 * Gives an element its rectangle at wake-up, mixes its colour with the tint and tests the pointer
 * against that rectangle; drawing is left to subclasses.
 */
#include "runtime/ui/Graphic.hpp"

#include "runtime/ui/RectTransform.hpp"

namespace rt {

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

rt::Color Graphic::DrawnColor() const {
    // Channels multiply, so a white tint changes nothing and alpha 0.5 under a tint alpha of 0.5
    // draws at 0.25.
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

bool Graphic::IsRaycastHit(Vec2 p) const {
    const RectTransform* rect = rectTransform();
    return rect && rect->ContainsScreenPoint(p);
}

}  // namespace rt
