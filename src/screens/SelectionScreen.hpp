#pragma once

#include <array>

#include "progress/UpgradeTypes.hpp"
#include "runtime/core/Behaviour.hpp"

// The booster selection before a run. What outlives its scene are the two booster slots of the
// coming run, read by the run's booster buttons; NONE marks an empty slot.
class SelectionScreen : public rt::Behaviour {
  public:
    using Slots = std::array<UpgradeTypes, 2>;

    static const Slots& BoostersTaken() { return boostersTaken; }
    static void SetBoostersTaken(const Slots& slots) { boostersTaken = slots; }

  private:
    static inline Slots boostersTaken{UpgradeTypes::NONE, UpgradeTypes::NONE};
};
