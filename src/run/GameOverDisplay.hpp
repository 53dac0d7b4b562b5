#pragma once

#include "runtime/core/Behaviour.hpp"

// The panel the run manager shows when the tank runs dry; the screens around the run provide it.
class GameOverDisplay : public rt::Behaviour {
  public:
    virtual void GameOver() = 0;
    // The run ends because the player gave it up, not because the fuel ran out.
    virtual void ShowGivenUp() = 0;
};
