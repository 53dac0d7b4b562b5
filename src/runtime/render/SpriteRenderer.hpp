#pragma once

#include <vector>

#include "runtime/core/Color.hpp"
#include "runtime/core/Component.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/Vec2.hpp"
#include "runtime/render/Sprite.hpp"
#include "runtime/render/WorldDrawable.hpp"

namespace rt {

// Draws a sprite centred on its object, turned and scaled with the transform, tinted by its
// colour. Hidden while disabled. `size` is in world units before the object's scale; a side
// left at 0 follows the sprite's proportions, and with both at 0 the sprite has its natural size.
// `alternateSprites` are the pictures the game may put in the sprite's place later (a pickup
// showing the buff it carries, a hazard's other look): they are rasterised ahead with it.
class SpriteRenderer : public Component, public WorldDrawable {
  public:
    int ExecutionOrder() const override { return -10000; }
    void OnEnable() override;
    void OnDisable() override;

    const Sprite& GetSprite() const { return sprite; }
    void SetSprite(Sprite s) { sprite = std::move(s); }
    rt::Color GetColor() const { return color; }
    void SetColor(rt::Color c) { color = c; }
    Vec2 DrawnSize() const { return DrawnSizeOf(sprite); }

    int SortingOrder() const override { return sortingOrder; }
    void Draw(Renderer& renderer, const Camera& camera) override;
    void Prepare(Renderer& renderer, const Camera& camera) override;
    // Starts making, off the frame, the raster of `picture` drawn in this sprite's place,
    // `factor` times as large as the sprite is drawn now: for a sprite about to grow or to show
    // another picture. Nothing while frames are not drawn.
    void PrepareAhead(const Sprite& picture, float factor = 1.0f) const;

    static void Reflect(TypeBuilder<SpriteRenderer>& t);

    Sprite sprite;
    rt::Color color = rt::Color::White();
    Vec2 size;
    int sortingOrder = 0;
    std::vector<Sprite> alternateSprites;

    // Texture pixels per SVG pixel for `picture` drawn at `pixelSize` on screen.
    static float RasterScale(const Sprite& picture, Vec2 pixelSize);

  private:
    // The world size and the size on screen of `picture` drawn in this sprite's place.
    Vec2 DrawnSizeOf(const Sprite& picture) const;
    Vec2 PixelSizeOn(const Camera& camera, const Sprite& picture) const;
    Vec2 PixelSizeOn(const Camera& camera) const { return PixelSizeOn(camera, sprite); }
    static void Warm(Renderer& renderer, const Sprite& picture, Vec2 pixelSize);
};

}  // namespace rt
