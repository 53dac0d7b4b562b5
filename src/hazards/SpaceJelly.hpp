#pragma once

#include <vector>

#include "run/Hazard.hpp"
#include "run/HazardTempo.hpp"
#include "runtime/audio/AudioSource.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/Ref.hpp"
#include "runtime/core/Vec3.hpp"
#include "runtime/data/Prefab.hpp"
#include "runtime/render/Sprite.hpp"
#include "runtime/tween/TweenHandle.hpp"

namespace rt {
class Rigidbody2D;
class SpriteRenderer;
}  // namespace rt

// A space jelly, an opponent. It sinks slowly towards the despawn line; when the rocket comes
// within its range (JellyRange) it locks on, changes its look and glides after the rocket. Once it
// touches the rocket it clings at one of its fixed spots and doubles the fuel burn until it bursts
// after its time. The weight (fast enough), the shield and the headstart aura burst it; if the
// rocket escapes first, it sinks on at the speed it started with.
class SpaceJelly : public Hazard {
  public:
    static inline HazardTempo tempo{1.0f, 100.0f};
    static void RaiseTempo(float percentage) { tempo.Raise(percentage); }
    // Jellies clinging to the rocket; it belongs to the process, like the tempo.
    static inline int countJellysOnRocket = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(const rt::Collision2D& collision) override;

    rt::GameObject* FollowObject() const { return followObject.Get(); }
    void SetFollowObject(rt::GameObject* object) { followObject = object; }
    bool InRange() const { return inRange; }
    // Locks on when true, lets the rocket go when false; nothing more while it clings.
    void SetInRange(bool value);

    rt::Routine Follow();
    rt::Routine ConsumeMoreFuel();
    void DestroyJelly(bool playDestroySound);

    void StopSounds();
    void PauseSounds(bool pause);

    float TimeToBottom() const { return timeToBottom; }
    rt::AudioSource* DestroySound() const { return destroySound.Get(); }
    void SetDestroySound(rt::AudioSource* sound) override { destroySound = sound; }
    bool IsOnRocket() const { return isOnRocket; }
    bool IsSinking() const { return moveTween.IsAlive(); }

    static void Reflect(rt::TypeBuilder<SpaceJelly>& t);

  private:
    void SinkToBottom(float duration);
    void ClingTo(rt::GameObject& rocket);
    void ShowSprite(const rt::Sprite& sprite);
    void LeaveContacts();
    // Broken by the player: counted. Jellies pay no coins; only meteors and satellites do.
    void CountDestroyed();

    float timeToBottom = 0.0f;
    float attachTime = 3.0f;
    float minVelocity = 10.0f;
    std::vector<rt::Vec3> rocketPositions;
    rt::Prefab particleObject;
    rt::Sprite lockedOnJelly;
    rt::Ref<rt::AudioSource> lockOnSound;

    rt::Ref<rt::GameObject> followObject;
    bool inRange = false;
    float totalDistanceToCover = 0.0f;
    rt::Ref<rt::Rigidbody2D> rigBod;
    rt::TweenHandle moveTween;
    rt::RoutineHandle followRoutine;
    rt::RoutineHandle increaseFuelConsumption;
    bool clingTimerStarted = false;
    rt::Ref<rt::AudioSource> destroySound;
    rt::Ref<rt::AudioSource> onRocketSound;
    rt::Ref<rt::SpriteRenderer> rend;
    rt::Sprite normalJelly;
    bool isOnRocket = false;
    bool destroyed = false;
};
