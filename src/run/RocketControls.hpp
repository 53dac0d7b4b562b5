#pragma once

#include "runtime/core/Behaviour.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/Ref.hpp"

namespace rt {
class AudioSource;
}  // namespace rt

// Lets the player drag the rocket: it jumps to the point under the finger as long as that point
// lies inside a fixed rectangle. The laser gate can freeze these controls for a while.
class RocketControls : public rt::Behaviour {
  public:
    void OnDrag(const rt::PointerEventData&) override;

    void StartFreezeCountdown(float freezeTime);
    rt::Routine FreezeCountdown(float freezeTime, rt::Ref<rt::AudioSource> laserSound);

    rt::GameObject* ShockDisplay() const { return shockDisplay.Get(); }
    bool CanControl() const { return canControl; }
    void SetCanControl(bool value) { canControl = value; }

    static void Reflect(rt::TypeBuilder<RocketControls>& t);

  private:
    bool InsideBounds(rt::Vec2 p) const;

    float xRightBound = 0.0f;
    float xLeftBound = 0.0f;
    float yUpBound = 0.0f;
    float yDownBound = 0.0f;
    rt::Ref<rt::GameObject> shockDisplay;
    bool canControl = true;
};
