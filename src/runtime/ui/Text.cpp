/*
 * Builds a TextCache request from the label's fields and rectangle, then places the pictures the
 * cache returns. Prepare and Draw share RequestFor, so both ask for the same pictures while the
 * label, its rectangle and the canvas scale hold. Draw lays down the shadow, then the outline,
 * then the fill, each over the one before.
 */
#include "runtime/ui/Text.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/ui/Canvas.hpp"
#include "runtime/ui/RectTransform.hpp"

namespace rt {

RT_REGISTER_COMPONENT(Text);

namespace {

// Column and Row rely on the order of TextAnchor, three to a row: LowerCenter is 7, so its column
// is 7 % 3 = 1 and its row 7 / 3 = 2.
int Column(TextAnchor a) {
    return static_cast<int>(a) % 3;
}
int Row(TextAnchor a) {
    return static_cast<int>(a) / 3;
}

// Offset of a block of `content` pixels inside `room` pixels: start, middle or end.
float Place(int third, float room, float content) {
    // Content larger than the room gives a negative offset: 120 pixels centred in 100 start at -10
    // and overhang both sides equally.
    return (room - content) * 0.5f * static_cast<float>(third);
}

}  // namespace

void Text::Reflect(TypeBuilder<Text>& t) {
    t.Inherit<Graphic>()
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("wrap", &Text::wrap)
        .Field("outlineColor", &Text::outlineColor)
        .Field("outlineWidth", &Text::outlineWidth)
        .Field("shadowColor", &Text::shadowColor)
        .Field("shadowOffset", &Text::shadowOffset);
}

TextCache::Request Text::RequestFor(const PixelRect& rect, float scale) const {
    TextCache::Request request;
    request.text = text;
    request.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    // A thin outline does not round away: 0.2 pixels becomes 1, and only a width of zero or less
    // asks for none.
    request.outline = outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(outlineWidth * scale))) : 0;
    request.wrapWidth = wrap ? std::max(1, static_cast<int>(rect.w)) : 0;
    // The column number is cast directly, so LineAlign must keep the same order as the columns of
    // TextAnchor.
    request.align = static_cast<TextCache::LineAlign>(Column(alignment));
    return request;
}

void Text::Prepare(Renderer& renderer) {
    const RectTransform* rectTransform = this->rectTransform();
    if (!rectTransform) return;
    renderer.Texts().Warm(RequestFor(rectTransform->ScreenRect(), Canvas::ScaleFactor()));
}

void Text::Draw(Renderer& renderer) {
    const RectTransform* rectTransform = this->rectTransform();
    const rt::Color tint = DrawnColor();
    if (!rectTransform || text.empty() || tint.a <= 0) return;
    const float scale = Canvas::ScaleFactor();
    const PixelRect rect = rectTransform->ScreenRect();
    const TextCache::Request request = RequestFor(rect, scale);
    const TextCache::Rendered rendered = renderer.Texts().Get(request);
    if (!rendered.fill) return;
    const float w = static_cast<float>(rendered.width), h = static_cast<float>(rendered.height);
    const PixelRect block{rect.x + Place(Column(alignment), rect.w, w),
                          rect.y + Place(Row(alignment), rect.h, h), w, h};
    if (shadowOffset.x != 0 || shadowOffset.y != 0) {
        // The offset is in canvas units with y up, so its y is subtracted on screen. The shadow is
        // the fill picture again in another colour, and fades with the label's alpha.
        const PixelRect shadow{block.x + shadowOffset.x * scale, block.y - shadowOffset.y * scale, w, h};
        renderer.DrawTexture(rendered.fill, nullptr, shadow, shadowColor.WithAlpha(shadowColor.a * tint.a));
    }
    if (rendered.outline) {
        const float o = static_cast<float>(request.outline);
        // Grown by the outline's width on each side, which keeps it centred on the fill.
        const PixelRect outline{block.x - o, block.y - o, w + 2 * o, h + 2 * o};
        renderer.DrawTexture(rendered.outline, nullptr, outline,
                             outlineColor.WithAlpha(outlineColor.a * tint.a));
    }
    renderer.DrawTexture(rendered.fill, nullptr, block, tint);
}

}  // namespace rt
