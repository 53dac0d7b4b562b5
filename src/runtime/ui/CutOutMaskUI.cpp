/*
 * Draws an image with a rectangular hole by drawing it up to four times, each clipped to a band
 * beside the hole, and lets raycasts through the same hole.
 */
#include "runtime/ui/CutOutMaskUI.hpp"

#include "runtime/ui/RectTransform.hpp"

namespace rt {

RT_REGISTER_COMPONENT(CutOutMaskUI);

void CutOutMaskUI::Reflect(TypeBuilder<CutOutMaskUI>& t) {
    t.Inherit<Image>().Field("mask", &CutOutMaskUI::mask);
}

const RectTransform* CutOutMaskUI::Hole() const {
    // An assigned mask wins; otherwise the parent's rectangle is the hole.
    if (mask) return mask.Get();
    const Transform* parent = transform().Parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

void CutOutMaskUI::Draw(Renderer& renderer) {
    const RectTransform* hole = Hole();
    const RectTransform* own = rectTransform();
    if (!hole || !own) return Image::Draw(renderer);
    const PixelRect r = own->ScreenRect();
    // An image at 0, 0 of 100 x 100 with a hole at 20, 30 of 40 x 50 leaves bands 30 high above,
    // 20 high below, 20 wide left and 40 wide right.
    const PixelRect h = hole->ScreenRect();
    // The parts of the image above, below, left and right of the hole.
    const PixelRect bands[4] = {
        {r.x, r.y, r.w, h.y - r.y},
        {r.x, h.y + h.h, r.w, r.y + r.h - (h.y + h.h)},
        {r.x, h.y, h.x - r.x, h.h},
        {h.x + h.w, h.y, r.x + r.w - (h.x + h.w), h.h},
    };
    for (const PixelRect& band : bands) {
        if (band.Intersect(r).IsEmpty()) continue;
        renderer.ClipTo(band.Intersect(r));
        Image::Draw(renderer);
    }
    // Without this, whatever is drawn next would stay clipped to the last band.
    renderer.ClipToFrameArea();
}

bool CutOutMaskUI::IsRaycastHit(Vec2 p) const {
    const RectTransform* hole = Hole();
    return Image::IsRaycastHit(p) && !(hole && hole->ContainsScreenPoint(p));
}

}  // namespace rt
