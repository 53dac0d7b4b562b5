#pragma once

#include "runtime/Behaviour.hpp"

// The rocket of the run. For now it carries only the class-wide hull value, which the workshop
// lowers and the save file keeps; the rocket itself comes with the run scene.
class RocketBehaviour : public rt::Behaviour {
  public:
    // Percent of a hit's fuel damage that the rocket actually loses: a better hull means less.
    static float LeakingFuel;
};
