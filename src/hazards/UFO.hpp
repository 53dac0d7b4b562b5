#pragma once

#include <vector>

#include "hazards/HazardTempo.hpp"
#include "runtime/audio/AudioSource.hpp"
#include "runtime/core/Behaviour.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/Ref.hpp"

// A flying saucer that crosses the field along a path of way points. For now it carries the
// class-wide tempo of all saucers and the slots the spawner fills when it releases one.
class UFO : public rt::Behaviour {
  public:
    using Points = std::vector<rt::Ref<rt::GameObject>>;

    static inline HazardTempo tempo{2.0f, 50.0f};
    static void RaiseTempo(float percentage) { tempo.Raise(percentage); }

    void Awake() override { tempo.TakeTravelTime(timeTillBottom); }

    float TimeTillBottom() const { return timeTillBottom; }
    rt::AudioSource* DestroySound() const { return destroySound.Get(); }
    void SetDestroySound(rt::AudioSource* sound) { destroySound = sound; }
    // The spawner's own lists, shared: they stay the spawner's, which lives as long as the run.
    void SetWayPoints(const Points* points) { wayPoints = points; }
    void SetEndPoints(const Points* points) { endPoints = points; }
    const Points* WayPoints() const { return wayPoints; }
    const Points* EndPoints() const { return endPoints; }

    static void Reflect(rt::TypeBuilder<UFO>& t);

  private:
    float timeTillBottom = 15.0f;
    rt::Ref<rt::AudioSource> destroySound;
    const Points* wayPoints = nullptr;
    const Points* endPoints = nullptr;
};
