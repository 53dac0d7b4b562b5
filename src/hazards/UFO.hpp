#pragma once

#include <vector>

#include "run/Hazard.hpp"
#include "run/HazardTempo.hpp"
#include "runtime/audio/AudioSource.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/Ref.hpp"
#include "runtime/core/Vec2.hpp"
#include "runtime/data/Prefab.hpp"
#include "runtime/tween/TweenHandle.hpp"

// A flying saucer, an opponent. It flies straight legs down the field, through a random choice of
// the spawner's way points to one of its end points, in the class-wide travel time, humming as it
// goes. The weight (fast enough), the shield and the headstart aura shoot it down: it bursts into
// pieces and counts as destroyed, paying no coins (only meteors and satellites do). Touching the
// rocket destroys it without pieces (the rocket pays its damage by tag); at the end of its path it
// removes itself.
class UFO : public Hazard {
  public:
    using Points = std::vector<rt::Ref<rt::GameObject>>;

    static inline HazardTempo tempo{2.0f, 50.0f};
    static void RaiseTempo(float percentage) { tempo.Raise(percentage); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(const rt::Collision2D& collision) override;
    void OnCollisionStay2D(const rt::Collision2D& collision) override;

    // Way points taken in list order, each with an even chance and never climbing above the last
    // one taken, then one end point: with several, any but the last in the list. Into `path`,
    // emptied first (a list the caller keeps, so that drawing a path allocates nothing).
    void ReturnPathPoints(std::vector<rt::Vec2>& path) const;
    void CollisionHappening(const rt::Collision2D& collision);
    void DestroyUFO(bool spawnShatter);

    void StopSounds();
    void PauseSounds(bool pause);

    float TimeTillBottom() const { return timeTillBottom; }
    rt::AudioSource* DestroySound() const { return destroySound.Get(); }
    void SetDestroySound(rt::AudioSource* sound) override { destroySound = sound; }
    // Takes the spawner's way points and end points as its path.
    void OnSpawned(Spawner& spawner) override;
    // The spawner's own lists, shared: they stay the spawner's, which lives as long as the run.
    void SetWayPoints(const Points* points) { wayPoints = points; }
    void SetEndPoints(const Points* points) { endPoints = points; }
    const Points* WayPoints() const { return wayPoints; }
    const Points* EndPoints() const { return endPoints; }
    bool IsMoving() const { return moveTween.IsAlive(); }

    static void Reflect(rt::TypeBuilder<UFO>& t);

  private:
    void StartPathMovement();
    void ReleasePieces();
    void LeaveContacts();

    float timeTillBottom = 15.0f;
    rt::Prefab shatteredUFO;
    float force = 3.0f;
    rt::Prefab particle;

    rt::Ref<rt::AudioSource> destroySound;
    const Points* wayPoints = nullptr;
    const Points* endPoints = nullptr;
    rt::TweenHandle moveTween;
    rt::Ref<rt::AudioSource> movementSound;
    bool destroyed = false;
};
