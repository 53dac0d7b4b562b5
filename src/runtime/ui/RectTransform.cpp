/*
 * Works out where an element lies by recursing up through its parents' rectangles, then maps the
 * result to canvas units, screen pixels or world points. Nothing is cached: a changed field shows
 * at the next call, and each call costs a walk up the chain.
 */
#include "runtime/ui/RectTransform.hpp"

#include <algorithm>

#include "runtime/render/Camera.hpp"
#include "runtime/ui/Canvas.hpp"

namespace rt {

RT_REGISTER_COMPONENT(RectTransform);

namespace {
Vec2 Scaled(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}
}  // namespace

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

RectTransform::Placement RectTransform::ParentPlacement() const {
    const Transform* parent = transform().Parent();
    // Only the direct parent is asked. One without a RectTransform ends the chain, and the element
    // is laid out in the whole layout area, unscaled.
    if (parent)
        if (auto* rect = parent->gameObject().GetComponent<RectTransform>()) return rect->Place();
    return {{}, {1.0f, 1.0f}, Canvas::LayoutArea()};
}

RectTransform::Placement RectTransform::Place() const {
    // The canvas itself covers the whole layout area whatever its own fields say.
    if (GetComponent<Canvas>()) return {{}, {1.0f, 1.0f}, Canvas::LayoutArea()};
    const Placement parent = ParentPlacement();
    const Vec2 parentSize = parent.local.Size();
    const Vec2 lowAnchor = parent.local.min + Scaled(parentSize, anchorMin);
    const Vec2 highAnchor = parent.local.min + Scaled(parentSize, anchorMax);
    // In a parent 1000 wide from 0, with both anchors and the pivot at 0.5, a sizeDelta of 100 and
    // a position of 20 put the pivot at 520 and the element from 470 to 570. Anchors at 0 and 1
    // with a sizeDelta of -40 and no position give 20 to 980.
    const Vec2 size = highAnchor - lowAnchor + sizeDelta;
    const Vec2 pivotPoint = lowAnchor + Scaled(highAnchor - lowAnchor, pivot) + anchoredPosition;
    const UiRect local{pivotPoint - Scaled(size, pivot), pivotPoint + Scaled(size, Vec2{1, 1} - pivot)};
    const Vec2 ownScale = transform().LocalScale().xy();
    // Scaling about the pivot, then the parent's own mapping to the canvas.
    const Vec2 scale = Scaled(parent.scale, ownScale);
    // Keeps the pivot where it was: at 520 with a scale of 0.5 under an unscaled parent the offset
    // is 260, and 260 + 0.5 * 520 is 520 again. `local` stays unscaled, so children are laid out
    // in it before any scale applies.
    const Vec2 offset = parent.offset + Scaled(parent.scale, pivotPoint - Scaled(pivotPoint, ownScale));
    return {offset, scale, local};
}

UiRect RectTransform::Rect() const {
    const Placement p = Place();
    const Vec2 a = p.offset + Scaled(p.scale, p.local.min);
    const Vec2 b = p.offset + Scaled(p.scale, p.local.max);
    // A negative scale swaps the corners, so they are sorted again to keep min below max.
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

PixelRect RectTransform::ScreenRect() const {
    const UiRect r = Rect();
    const Vec2 topLeft = Canvas::CanvasToScreen({r.min.x, r.max.y});
    const Vec2 bottomRight = Canvas::CanvasToScreen({r.max.x, r.min.y});
    return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
    const UiRect r = Rect();
    const Vec2 corners[4] = {r.min, {r.min.x, r.max.y}, r.max, {r.max.x, r.min.y}};
    const Camera* camera = Camera::Main();
    for (int i = 0; i < 4; ++i) {
        // The camera maps from screen pixels, so each corner goes by way of the pixel it falls on.
        const Vec2 screen = Canvas::CanvasToScreen(corners[i]);
        out[i] = camera ? Vec3(camera->ScreenToWorldPoint(screen)) : Vec3(screen);
    }
}

}  // namespace rt
