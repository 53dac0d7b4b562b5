#pragma once

#include "runtime/core/Color.hpp"
#include "runtime/core/Component.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/render/Renderer.hpp"

namespace rt {

class RectTransform;
struct UiRect;

// A visible user-interface element: an image or a text, drawn in its RectTransform under a
// Canvas. With raycastTarget it catches the pointer, so pointer events go to its object and
// not to what lies behind it. The area that catches it is the element's rectangle grown about
// its centre to at least `minHitSize` canvas units, then moved by `hitOffset`, so that a small
// picture can still take a thumb's press, and a slider one anywhere on its row.
class Graphic : public Component {
  public:
    int ExecutionOrder() const override { return -10000; }
    // Every element has a rectangle; one is added if the data gave none.
    void Awake() override;

    rt::Color GetColor() const { return color; }
    void SetColor(rt::Color c) { color = c; }
    // Buttons and sliders tint the graphic they control (pressed, disabled) without touching its
    // own colour.
    void SetTint(rt::Color tint) { tint_ = tint; }
    rt::Color DrawnColor() const;

    RectTransform* rectTransform() const;
    virtual void Draw(Renderer& renderer) = 0;
    // Starts making, off the frame, what its first drawing would make (a sprite's raster), also
    // while it is hidden: a panel shown later then costs that frame nothing extra.
    virtual void Prepare(Renderer&) {}
    virtual bool IsRaycastHit(Vec2 screenPixels) const;
    // The area that catches the pointer, in canvas units.
    UiRect HitArea() const;

    static UiRect GrownTo(const UiRect& rect, Vec2 minSize, Vec2 offset);

    static void Reflect(TypeBuilder<Graphic>& t);

    bool raycastTarget = true;
    Vec2 minHitSize;
    Vec2 hitOffset;

  protected:
    rt::Color color = rt::Color::White();

  private:
    rt::Color tint_ = rt::Color::White();
};

}  // namespace rt
