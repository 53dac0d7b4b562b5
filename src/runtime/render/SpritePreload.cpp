/*
 * Asks the sprite cache of the render target for a raster of each listed sprite, once, a frame
 * after Start. When frames are not drawn or there is no main camera at that moment, nothing is
 * queued and it is not tried again.
 */
#include "runtime/render/SpritePreload.hpp"

#include "runtime/core/Engine.hpp"
#include "runtime/render/Camera.hpp"
#include "runtime/render/RenderSystem.hpp"
#include "runtime/render/SpriteRenderer.hpp"

namespace rt {

RT_REGISTER_COMPONENT(SpritePreload);

void SpritePreload::Reflect(TypeBuilder<SpritePreload>& t) {
    t.Field("sprites", &SpritePreload::sprites).Field("worldSize", &SpritePreload::worldSize);
}

void SpritePreload::Start() {
    StartRoutine(WarmAfterFirstFrame());
}

Routine SpritePreload::WarmAfterFirstFrame() {
    co_await NextFrame();
    Warm();
}

void SpritePreload::Warm() const {
    const RenderSystem& render = Engine::Current().GetSystem<RenderSystem>();
    const Camera* camera = Camera::Main();
    if (!render.IsDrawing() || !camera) return;
    const Vec2 pixels = worldSize * camera->PixelsPerUnit();
    // The same half-pixel limit below which SpriteRenderer draws nothing.
    if (pixels.x < 0.5f || pixels.y < 0.5f) return;
    for (const Sprite& sprite : sprites)
        if (sprite) render.Target()->Sprites().Warm(sprite, SpriteRenderer::RasterScale(sprite, pixels));
}

}  // namespace rt
