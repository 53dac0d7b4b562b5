#pragma once

#include "runtime/core/Behaviour.hpp"
#include "runtime/core/ComponentRegistry.hpp"

// The run's pause menu. The run core reads whether the game is paused.
class PauseMenu : public rt::Behaviour {
  public:
    static inline bool isPaused = false;
};
