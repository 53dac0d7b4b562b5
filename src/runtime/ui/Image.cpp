/*
 * Draws a sprite, or a plain rectangle without one, at the pixels its RectTransform covers.
 * Drawing first fits the rectangle to the picture's shape, then either cuts it into nine pieces or
 * draws one piece, shortened by the fill. Prepare goes through the same fitting and scale choice
 * as Draw, so the raster it warms is the one a later draw asks for while the layout stays the
 * same.
 */
#include "runtime/ui/Image.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/ui/Canvas.hpp"
#include "runtime/ui/RectTransform.hpp"

namespace rt {

RT_REGISTER_COMPONENT(Image);

void Image::Reflect(TypeBuilder<Image>& t) {
    t.Inherit<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("imageType", &Image::imageType)
        .Field("sliceBorder", &Image::sliceBorder)
        .Field("fillAmount", &Image::fillAmount)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("coverAspect", &Image::coverAspect);
}

PixelRect Image::FittedRect(const PixelRect& rect) const {
    // With both flags set, coverAspect wins, as the comparison below looks at it alone.
    if (!(preserveAspect || coverAspect) || !sprite) return rect;
    const float aspect = sprite.Aspect();
    // Fitting inside keeps the full height of a rectangle wider than the picture; covering it keeps
    // its full width there, the picture running past its top and bottom.
    if ((rect.w / rect.h > aspect) != coverAspect) {
        // For a square picture in a 200 x 100 rectangle, fitting inside comes here and gives 100 x
        // 100, moved right by 50; covering takes the other branch and gives 200 x 200, starting 50
        // above the rectangle.
        const float w = rect.h * aspect;
        return {rect.x + (rect.w - w) / 2, rect.y, w, rect.h};
    }
    const float h = rect.w / aspect;
    return {rect.x, rect.y + (rect.h - h) / 2, rect.w, h};
}

float Image::RasterScale(const PixelRect& fitted) const {
    // Corners keep their size whatever the rectangle's, so the scale depends on the canvas alone;
    // DrawSliced asks for its raster at this same scale.
    if (imageType == ImageType::Sliced && sliceBorder > 0) return Canvas::ScaleFactor();
    const Vec2 size = sprite.PixelSize();
    // The larger ratio gives enough texture pixels on both axes: a 100 x 50 sprite over 200 x 150
    // needs 2 across and 3 down, so 3. The sprite must be set here.
    return std::max(fitted.w / size.x, fitted.h / size.y);
}

void Image::Prepare(Renderer& renderer) {
    const RectTransform* rectTransform = this->rectTransform();
    if (!sprite || !rectTransform) return;
    const PixelRect rect = FittedRect(rectTransform->ScreenRect());
    if (!rect.IsEmpty()) renderer.Sprites().Warm(sprite, RasterScale(rect));
}

void Image::Draw(Renderer& renderer) {
    const RectTransform* rectTransform = this->rectTransform();
    const rt::Color tint = DrawnColor();
    if (!rectTransform || tint.a <= 0) return;
    PixelRect rect = FittedRect(rectTransform->ScreenRect());
    if (rect.IsEmpty()) return;
    if (imageType == ImageType::Sliced && sprite && sliceBorder > 0) return DrawSliced(renderer, rect, tint);
    const float fill = imageType == ImageType::Filled ? std::clamp(fillAmount, 0.0f, 1.0f) : 1.0f;
    // Taken before the fill narrows the rectangle, so a moving fill keeps asking for the same
    // raster.
    const float rasterScale = sprite ? RasterScale(rect) : 1.0f;
    rect.w *= fill;
    if (rect.IsEmpty()) return;
    if (!sprite) return renderer.FillRect(rect, tint);
    const SpriteCache::Raster raster = renderer.Sprites().Get(sprite, rasterScale);
    int texWidth = 0, texHeight = 0;
    SDL_QueryTexture(raster.texture, nullptr, nullptr, &texWidth, &texHeight);
    // The texture is cut by the same fraction as the rectangle, so the picture is cropped and not
    // squeezed: 200 texels at a fill of 0.25 give 50. At least one column stays, as a tiny fill
    // would round to none.
    const SDL_Rect source{0, 0, std::max(1, static_cast<int>(std::lround(texWidth * fill))), texHeight};
    renderer.DrawTexture(raster.texture, &source, rect, tint);
}

// Each axis is cut at four lines into three spans. With a border of 20 at scale 1 in a rectangle
// 30 wide, the factor is 30 / 40, so the corners shrink to 15 each and just meet.
void Image::DrawSliced(Renderer& renderer, const PixelRect& rect, rt::Color tint) const {
    const float scale = Canvas::ScaleFactor();
    const SpriteCache::Raster raster = renderer.Sprites().Get(sprite, scale);
    if (!raster.texture) return;
    int texWidth = 0, texHeight = 0;
    SDL_QueryTexture(raster.texture, nullptr, nullptr, &texWidth, &texHeight);
    // Corners shrink together when the rectangle is too small for them.
    const float border =
        sliceBorder * scale *
        std::min({1.0f, rect.w / (2 * sliceBorder * scale), rect.h / (2 * sliceBorder * scale)});
    // Source cuts are in texture pixels, so they use the raster's own scale and not the shrunken
    // screen border.
    const int sourceBorder = static_cast<int>(std::lround(sliceBorder * raster.scale));
    const int sx[4] = {0, sourceBorder, texWidth - sourceBorder, texWidth};
    const int sy[4] = {0, sourceBorder, texHeight - sourceBorder, texHeight};
    // The grid lines fall on whole pixels, so that neighbouring pieces share their edges exactly: a
    // piece that ended between two pixels would leave a line of them uncovered, or cover it twice.
    const float dx[4] = {std::round(rect.x), std::round(rect.x + border),
                         std::round(rect.x + rect.w - border), std::round(rect.x + rect.w)};
    const float dy[4] = {std::round(rect.y), std::round(rect.y + border),
                         std::round(rect.y + rect.h - border), std::round(rect.y + rect.h)};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const SDL_Rect source{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            const PixelRect dest{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            // Where the corners meet, the middle span has no width or height left and is skipped.
            if (source.w > 0 && source.h > 0 && !dest.IsEmpty())
                renderer.DrawTexture(raster.texture, &source, dest, tint);
        }
}

}  // namespace rt
