#pragma once

#include "runtime/core/Behaviour.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/input/PointerRaycaster.hpp"

// A round area around the rocket where a press takes hold of it, wider than the rocket's own
// collider, so that a thumb need not land on the slim hull. The press then goes to the rocket's
// own behaviours (the drag of RocketControls) as if it had hit the hull. It is asked after the
// user interface and before the world's colliders, only while the camera listens to the rocket's
// layer.
//
// How wide: a thumb wants a target about 1.5 cm across. The game view is 1080 reference pixels
// wide and fills the width of a portrait phone, 6.4 to 7.1 cm on today's 6.1 to 6.7 inch phones,
// so a centimetre is 150 to 170 reference pixels; taking 160, 1.5 cm is 240 reference pixels, a
// radius of 120 reference pixels, which at the 150 reference pixels per world unit of the run's
// camera is the authored radius of 0.8 world units (the hull's collider alone takes a press only
// about 41 pixels to either side of the centre).
class RocketGrabArea : public rt::Behaviour, public rt::PointerRaycaster {
  public:
    // Above the world's colliders, below the user interface.
    static constexpr int kPriority = 50;

    void OnEnable() override;
    void OnDisable() override;

    int Priority() const override { return kPriority; }
    rt::GameObject* Raycast(rt::Vec2 screenPixels) override;

    float Radius() const { return radius; }

    static void Reflect(rt::TypeBuilder<RocketGrabArea>& t);

  private:
    float radius = 0.8f;
};
