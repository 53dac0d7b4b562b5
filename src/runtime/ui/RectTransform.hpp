#pragma once

#include "runtime/core/Component.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/Vec2.hpp"
#include "runtime/core/Vec3.hpp"
#include "runtime/render/Renderer.hpp"

namespace rt {

// An axis-aligned rectangle in canvas units, y up.
struct UiRect {
    Vec2 min;
    Vec2 max;
    Vec2 Size() const { return max - min; }
};

// The rectangle of a user-interface element, laid out inside its parent's rectangle (the
// canvas's for a top element). The anchors are fractions of the parent's rectangle; with both
// anchors at one point the element has size `sizeDelta` and its pivot sits `anchoredPosition`
// from that point, and with anchors apart the element stretches with the parent, `sizeDelta`
// then being what it adds to the anchored span. The object's scale shrinks or grows the element
// and its children about the pivot.
class RectTransform : public Component {
  public:
    int ExecutionOrder() const override { return -10000; }

    // In canvas units, after the scales of the element and its parents.
    UiRect Rect() const;
    PixelRect ScreenRect() const;
    bool ContainsScreenPoint(Vec2 screenPixels) const { return ScreenRect().Contains(screenPixels); }
    // Bottom left, top left, top right, bottom right, in world units through the main camera
    // (in screen pixels when there is no camera).
    void GetWorldCorners(Vec3 out[4]) const;

    static void Reflect(TypeBuilder<RectTransform>& t);

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100.0f, 100.0f};

  private:
    // canvas point = offset + scale * point in the element's own (unscaled) layout space
    struct Placement {
        Vec2 offset;
        Vec2 scale{1.0f, 1.0f};
        UiRect local;
    };
    Placement Place() const;
    Placement ParentPlacement() const;
};

}  // namespace rt
