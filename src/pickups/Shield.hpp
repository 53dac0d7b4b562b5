#pragma once

#include "runtime/core/Behaviour.hpp"

// The rocket's shield buff. For now it carries only the class-wide strength, which the workshop
// raises and the save file keeps; the shield itself comes with the run's buffs.
class Shield : public rt::Behaviour {
  public:
    // Hits a shield absorbs before it goes down.
    static int baseHitpoints;
};
