#pragma once

#include "runtime/core/Behaviour.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/Ref.hpp"
#include "runtime/core/Vec2.hpp"
#include "runtime/data/Prefab.hpp"

namespace rt {
class AudioSource;
class Collider2D;
}  // namespace rt

class FloatingNumbers;
class ScreenShake;

// What the player sees and hears in answer to the run's touches, beyond the rules: a clink and a
// spark where the weight touches a hazard too slowly to break it, a small jolt of the picture when
// a hazard breaks and a larger one when the rocket is hit, the fuel a hit cost and the coins a
// hazard pays as rising numbers, a short vibration on a hit and a longer one when the run is over.
// The jolts and the vibrations follow the device's settings (DeviceSettings). The scene's one
// feedback object answers the class-wide calls; a scene without one gives no such feedback. None
// of it takes part in the run: no physics, no random numbers of the game.
class RunFeedback : public rt::Behaviour {
  public:
    static RunFeedback* instance() { return instance_.Get(); }

    // The weight (its collider) touched a hazard too slowly to break it. Called before the hazard
    // turns passable: touching one that is passable already is silent.
    static void SlowTouch(const rt::Collider2D& hazard, const rt::Collider2D& weight);
    static void HazardBroken();
    // The fuel a hit actually cost, over the rocket.
    static void FuelLost(rt::Vec2 rocket, float fuel);
    static void CoinsPaid(rt::Vec2 where, int coins);

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(rt::TypeBuilder<RunFeedback>& t);

  private:
    void Clink(rt::Vec2 where);
    void RunOver();
    void Jolt(float amplitude, float seconds);
    void Vibrate(int milliseconds);

    rt::Ref<rt::AudioSource> clinkSound;
    rt::Prefab spark;
    rt::Ref<FloatingNumbers> numbers;
    rt::Ref<ScreenShake> shake;
    // Jolts in world units and seconds: a break barely stirs the picture (0.05 units, under half a
    // millimetre on a phone), a hit a little more; both are over before the next swing.
    float breakShake = 0.05f;
    float breakShakeSeconds = 0.15f;
    float hitShake = 0.12f;
    float hitShakeSeconds = 0.3f;
    // A tap felt on a hit; a longer buzz as the tank runs dry.
    int hitVibrationMs = 40;
    int gameOverVibrationMs = 400;

    static inline rt::Ref<RunFeedback> instance_;
};
