/*
 * Works out where and how large a sprite appears on the screen, and draws it there from a raster
 * of a fitting scale. Enabling enters the component in the RenderSystem and disabling takes it
 * out. Prepare and PrepareAhead ask the renderer's SpriteCache for rasters early, and Draw asks
 * for the one it needs now. Prepare and Draw get their scale from PixelSizeOn and RasterScale
 * alike, so a change to either must hold for both, or rasters are warmed at sizes not drawn.
 */
#include "runtime/render/SpriteRenderer.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/core/Engine.hpp"
#include "runtime/render/Camera.hpp"
#include "runtime/render/RenderSystem.hpp"
#include "runtime/render/Screen.hpp"

namespace rt {

RT_REGISTER_COMPONENT(SpriteRenderer);

void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& t) {
    t.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("size", &SpriteRenderer::size)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .Field("alternateSprites", &SpriteRenderer::alternateSprites);
}

void SpriteRenderer::OnEnable() {
    Engine::Current().GetSystem<RenderSystem>().Add(*this);
}

void SpriteRenderer::OnDisable() {
    if (auto* system = Engine::Current().FindSystem<RenderSystem>()) system->Remove(*this);
}

// A side of 0 or less counts as not set. With size {3, 0} and an aspect of 1.5 the sprite is 3 by
// 2 units.
Vec2 SpriteRenderer::DrawnSizeOf(const Sprite& picture) const {
    if (size.x > 0 && size.y > 0) return size;
    if (size.x > 0) return {size.x, size.x / picture.Aspect()};
    if (size.y > 0) return {size.y * picture.Aspect(), size.y};
    return picture.NaturalWorldSize();
}

// A mirrored object has a negative scale, hence the absolute values: 2 units at scale -1.5 and 100
// pixels per unit give 300 pixels.
Vec2 SpriteRenderer::PixelSizeOn(const Camera& camera, const Sprite& picture) const {
    const Vec3 scale = transform().LossyScale();
    const float ppu = camera.PixelsPerUnit();
    const Vec2 world = DrawnSizeOf(picture);
    return {std::abs(world.x * scale.x) * ppu, std::abs(world.y * scale.y) * ppu};
}

// The larger ratio wins, so neither side is short of pixels: a 200 x 100 picture drawn at 300 x
// 300 gives max(1.5, 3) = 3.
float SpriteRenderer::RasterScale(const Sprite& picture, Vec2 pixelSize) {
    const Vec2 pixels = picture.PixelSize();
    return std::max(pixelSize.x / pixels.x, pixelSize.y / pixels.y);
}

void SpriteRenderer::Warm(Renderer& renderer, const Sprite& picture, Vec2 pixelSize) {
    // The same half-pixel limit as in Draw, which would never ask for so small a raster.
    if (!picture || pixelSize.x < 0.5f || pixelSize.y < 0.5f) return;
    renderer.Sprites().Warm(picture, RasterScale(picture, pixelSize));
}

void SpriteRenderer::Prepare(Renderer& renderer, const Camera& camera) {
    if (sprite) Warm(renderer, sprite, PixelSizeOn(camera));
    for (const Sprite& picture : alternateSprites)
        if (picture) Warm(renderer, picture, PixelSizeOn(camera, picture));
}

void SpriteRenderer::PrepareAhead(const Sprite& picture, float factor) const {
    const RenderSystem& render = Engine::Current().GetSystem<RenderSystem>();
    const Camera* camera = Camera::Main();
    if (!sprite || !picture || !render.IsDrawing() || !camera) return;
    // The size is that of the sprite shown now, not of `picture`, whose proportions may differ;
    // RasterScale then covers the larger need.
    const Vec2 size = PixelSizeOn(*camera) * factor;
    if (size.x < 0.5f || size.y < 0.5f) return;
    render.Target()->Sprites().Warm(picture, RasterScale(picture, size));
}

void SpriteRenderer::Draw(Renderer& renderer, const Camera& camera) {
    if (!sprite || color.a <= 0) return;
    const Vec3 scale = transform().LossyScale();
    const Vec2 size = PixelSizeOn(camera);
    const float w = size.x, h = size.y;
    if (w < 0.5f || h < 0.5f) return;
    const Vec2 centre = camera.WorldToScreenPoint(transform().Position().xy());
    // Off the screen even when turned: not worth rasterising.
    const float reach = std::hypot(w, h) / 2;
    const float width = static_cast<float>(Screen::Width()), height = static_cast<float>(Screen::Height());
    // A 60 x 80 sprite has a reach of 50: centred at x = -51 it is skipped, at x = -50 it is still
    // drawn.
    if (centre.x + reach < 0 || centre.x - reach > width || centre.y + reach < 0 || centre.y - reach > height)
        return;
    // Only the raster's texture is used: the rectangle below sets the size on screen, whatever
    // scale the raster was made at.
    const SpriteCache::Raster raster = renderer.Sprites().Get(sprite, RasterScale(sprite, size));
    // PixelSizeOn dropped the signs of the scale, so mirroring comes back here as flips.
    const int flip = (scale.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (scale.y < 0 ? SDL_FLIP_VERTICAL : 0);
    // The world turns counter-clockwise with y up; the screen's y runs down.
    renderer.DrawTexture(raster.texture, nullptr, {centre.x - w / 2, centre.y - h / 2, w, h}, color,
                         -transform().Rotation(), static_cast<SDL_RendererFlip>(flip));
}

}  // namespace rt
