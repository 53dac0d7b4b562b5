#pragma once

#include "runtime/Behaviour.hpp"

// The run's fuel display. For now it carries only the class-wide count of tank upgrades, which
// decides how many bar segments a run shows; the display itself comes with the run scene.
class FuelBar : public rt::Behaviour {
  public:
    // Tank upgrades bought; each one adds a segment.
    static int CurrentNumFuelUpgrades;
};
