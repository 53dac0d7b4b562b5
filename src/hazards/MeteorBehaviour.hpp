#pragma once

#include <vector>

#include "run/Hazard.hpp"
#include "runtime/audio/AudioSource.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/Ref.hpp"
#include "runtime/data/Prefab.hpp"

namespace rt {
class Collider2D;
}  // namespace rt

// A meteor, special meteor, satellite or meteor piece. Swinging the weight into it fast enough
// counts a hit; at the last hit it pays out its coins, may shatter into pieces that fly apart,
// plays its kind's destruction sound and goes. The rocket and the shield break it at once, and
// during a warp any contact counts as a hit.
class MeteorBehaviour : public Hazard {
  public:
    // The least weight speed of the meteor created most recently; the UFO uses it as well.
    static inline float staticMinVelocity = 0.0f;

    void Awake() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(const rt::Collision2D& collision) override;
    void OnCollisionStay2D(const rt::Collision2D& collision) override;

    // The hit rule, for a contact with `collision`; with none the meteor breaks at once.
    void OnMeteorCollision(rt::Collider2D* collision);
    // Breaks the meteor now: its burst effect, its sound, and out of every further contact.
    void StartParticle();
    // The direct children of `parent` in child order, into `children` (emptied first; a list the
    // caller keeps, so that nothing is allocated once it has grown): a walk over them may take
    // them from the parent.
    static void GetChildrenList(rt::GameObject& parent, std::vector<rt::GameObject*>& children);

    void StopSounds();
    void PauseSounds(bool pause);

    bool Shatters() const { return shatters; }
    void SetShatters(bool value) { shatters = value; }
    rt::AudioSource* DestroySound() const { return destroySound.Get(); }
    void SetDestroySound(rt::AudioSource* sound) override { destroySound = sound; }
    void BurstOnRocket() override { OnMeteorCollision(nullptr); }
    int CurrentNumHits() const { return currentNumHits; }

    static void Reflect(rt::TypeBuilder<MeteorBehaviour>& t);

  private:
    void CountBrokenBy(const rt::GameObject& other) const;
    void PayOut();
    void Shatter();
    void ReleasePieces(rt::GameObject& group);
    void CountOffFromSpawner() const;
    bool IsSatellite() const;

    bool shatters = false;
    bool destroyParent = false;
    int numOfHitsToDestroy = 1;
    int force = 1;
    float minVelocity = 18.0f;
    rt::Prefab shatteredVersion;
    rt::Prefab particle;

    rt::Ref<rt::AudioSource> destroySound;
    int currentNumHits = 0;
    bool spawnedShatteredVersion = false;
};
