#pragma once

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
    void SetEventMask(unsigned mask) { eventMask = mask; }
    bool ListensTo(int layer) const { return layer >= 0 && layer < 32 && (eventMask >> layer) & 1u; }

    float HalfWidth() const;
    Vec2 ScreenToWorldPoint(Vec2 screenPixels) const;
    Vec2 WorldToScreenPoint(Vec2 world) const;
    // Pixels per world unit in the current game view.
    float PixelsPerUnit() const;

    static void Reflect(TypeBuilder<Camera>& t);

  private:
    float orthographicSize = 6.4f;
    Color backgroundColor = Color::FromBytes(8, 10, 28);
    unsigned eventMask = 0xffffffffu;
    static inline Ref<Camera> main_;
};

}  // namespace rt
