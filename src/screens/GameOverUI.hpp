#pragma once

#include "runtime/core/Behaviour.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/Ref.hpp"

namespace rt {
class Text;
}  // namespace rt

// The game-over screen of the run; its own object is the panel, hidden until the tank is empty.
class GameOverUI : public rt::Behaviour {
  public:
    // Ends the run on screen: freezes it, shows the distance and counts the run in the statistics.
    void GameOver();

    static void Reflect(rt::TypeBuilder<GameOverUI>& t);

  private:
    void CountRun(int distance);

    rt::Ref<rt::GameObject> pause;
    rt::Ref<rt::Text> pointsText;
    rt::Ref<rt::GameObject> hudElement;
};
