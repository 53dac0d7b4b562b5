#pragma once

#include "runtime/Behaviour.hpp"
#include "runtime/ComponentRegistry.hpp"

// The run's pause menu. The run core reads whether the game is paused.
class PauseMenu : public rt::Behaviour {
  public:
    static inline bool isPaused = false;
};
