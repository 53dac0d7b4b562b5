#pragma once

#include "progress/UpgradeTypes.hpp"
#include "runtime/core/Behaviour.hpp"
#include "runtime/core/Event.hpp"

// The run's booster buttons. What the rest of the run needs of them now is the class-wide notice
// that the count of a booster kind has changed.
class BoosterButtons : public rt::Behaviour {
  public:
    static inline rt::Event<UpgradeTypes> BoostersOwnedChangedEvent;
};
