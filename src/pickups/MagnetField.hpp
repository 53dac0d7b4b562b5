#pragma once

#include "runtime/core/Behaviour.hpp"

// The magnet buff's field. For now it carries only the class-wide radius, which the workshop
// raises and the save file keeps; the field itself comes with the run's buffs.
class MagnetField : public rt::Behaviour {
  public:
    // Radius of the field in world units, taken by each magnet when it is created.
    static int FieldSize;
};
