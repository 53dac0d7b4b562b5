#pragma once

#include <limits>

#include "runtime/core/Color.hpp"
#include "runtime/core/Component.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/Ref.hpp"
#include "runtime/core/Vec2.hpp"

namespace rt {

// The orthographic view onto the world. `orthographicSize` is half the visible height in world
// units; the width follows from the game's 9:16 view. `eventMask` says which object layers
// receive pointer events (bit n for layer n).
class Camera : public Component {
  public:
    static Camera* Main();

    int ExecutionOrder() const override { return -10000; }
    void Awake() override;
    void OnDestroy() override;

    float OrthographicSize() const { return orthographicSize; }
    Color BackgroundColor() const { return backgroundColor; }
    unsigned EventMask() const { return eventMask; }
    // World drawings of a sorting order below this are the scene's background: drawn across the
    // whole screen, beyond the game view too. The others stay within the view, the play field.
    int BackgroundOrdersBelow() const { return backgroundOrdersBelow; }
    void SetEventMask(unsigned mask) { eventMask = mask; }
    bool ListensTo(int layer) const { return layer >= 0 && layer < 32 && (eventMask >> layer) & 1u; }

    float HalfWidth() const;
    // The world point under a screen point: where the player aims. A shake of the picture does
    // not move it, and a point of the game view aims at the same world point in a window of any
    // size (it is read through Screen::ToViewPoint).
    Vec2 ScreenToWorldPoint(Vec2 screenPixels) const;
    // Where a world point is drawn, shaken by the shake offset.
    Vec2 WorldToScreenPoint(Vec2 world) const;
    // A small displacement of the drawn world, in world units, for a screen shake: the picture
    // moves by it, the aim of the pointer and everything the game computes stay where they are.
    Vec2 ShakeOffset() const { return shakeOffset_; }
    void SetShakeOffset(Vec2 offset) { shakeOffset_ = offset; }
    // Pixels per world unit in the current game view.
    float PixelsPerUnit() const;

    static void Reflect(TypeBuilder<Camera>& t);

  private:
    float orthographicSize = 6.4f;
    Color backgroundColor = Color::FromBytes(8, 10, 28);
    unsigned eventMask = 0xffffffffu;
    int backgroundOrdersBelow = std::numeric_limits<int>::min();
    Vec2 shakeOffset_;
    static inline Ref<Camera> main_;
};

}  // namespace rt
