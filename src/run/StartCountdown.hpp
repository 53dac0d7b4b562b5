#pragma once

#include "runtime/core/Behaviour.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/Ref.hpp"

namespace rt {
class AudioSource;
class Text;
}  // namespace rt
class BoosterButtons;

// Holds the run back for three seconds after the scene opens, counting 3, 2, 1 on screen with a
// tick, then lets spawning and fuel burning begin with the go sound. The booster buttons show as
// out of use until then, since the countdown's blocker takes every press.
class StartCountdown : public rt::Behaviour {
  public:
    void Awake() override;
    void Start() override;
    void SetRunGoing(bool going);

    static void Reflect(rt::TypeBuilder<StartCountdown>& t);

  private:
    rt::Routine StartCountdownRoutine();
    void BeginRun();

    rt::Ref<rt::Text> countdownText;
    rt::Ref<rt::GameObject> rayBlocker;
    rt::Ref<rt::AudioSource> countdownSound;
    // Played as the run starts; may be absent.
    rt::Ref<rt::AudioSource> goSound;
    // The run's booster buttons; may be absent.
    rt::Ref<BoosterButtons> boosterButtons;
};
