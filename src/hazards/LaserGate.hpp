#pragma once

#include "hazards/HazardTempo.hpp"
#include "runtime/core/Behaviour.hpp"
#include "runtime/core/ComponentRegistry.hpp"

// A pair of emitters with a beam between them that sweeps down the field. For now it carries the
// class-wide tempo of all laser gates.
class LaserGate : public rt::Behaviour {
  public:
    static inline HazardTempo tempo{2.0f, 100.0f};
    static void RaiseTempo(float percentage) { tempo.Raise(percentage); }

    void Awake() override { tempo.TakeTravelTime(timeTillBottom); }

    float TimeTillBottom() const { return timeTillBottom; }

    static void Reflect(rt::TypeBuilder<LaserGate>& t);

  private:
    float timeTillBottom = 10.0f;
};
