#pragma once

#include "runtime/core/Behaviour.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/Ref.hpp"
#include "runtime/core/Vec2.hpp"

// A badge at the edge of the view while the weight is out of sight (swinging players send it off
// screen a good part of the time): it sits where the weight would be, pulled in to the edge, and
// its pointer turns towards the weight. Hidden while the weight is in view, and while the run is
// not going on (the start countdown, a pause, the game over); a scene without a run shows it always.
class WeightMarker : public rt::Behaviour {
  public:
    void LateUpdate() override;

    // True while the badge shows.
    bool Showing() const;

    static void Reflect(rt::TypeBuilder<WeightMarker>& t);

  private:
    static bool RunGoesOn();
    void Show(rt::Vec2 at, rt::Vec2 toWeight);

    rt::Ref<rt::GameObject> weight;   // the object whose position is tracked: the weight's ball
    rt::Ref<rt::GameObject> badge;    // shown at the edge
    rt::Ref<rt::GameObject> pointer;  // a child of the badge, turned towards the weight
    // World units: how far past the edge the weight's centre must be before it counts as out of
    // sight (the ball's radius, so a ball still half visible needs no marker); the distance of
    // the badge's centre from the edge; the distance of the pointer from the badge's centre.
    float reach = 0.3f;
    float margin = 0.56f;
    float pointerDistance = 0.4f;
};
