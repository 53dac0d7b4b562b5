#pragma once

#include "runtime/core/Behaviour.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/RandomStream.hpp"

// Shakes the picture of the camera on its object for a moment: a break or a hit gives the view a
// short jolt that dies away. Only the drawing moves (Camera::SetShakeOffset); the pointer's aim,
// the physics and the game's random numbers are untouched, so a run plays the same with or without
// it. The jolt runs on real time, so it settles while the game is paused or over too.
class ScreenShake : public rt::Behaviour {
  public:
    void Update() override;
    void OnDisable() override;

    // A jolt of at most `amplitude` world units that dies away over `seconds`. A weaker jolt
    // during a stronger one is lost in it; a stronger one takes over.
    void Shake(float amplitude, float seconds);
    // The offset of this frame's picture, in world units.
    float CurrentAmplitude() const;

  private:
    void ApplyOffset(rt::Vec2 offset);

    float amplitude_ = 0.0f;
    float duration_ = 0.0f;
    float remaining_ = 0.0f;
    // Its own chance, so that a shake never shifts the game's random sequence.
    rt::RandomStream random_{7};
};
