#pragma once

#include <algorithm>
#include <vector>

#include "runtime/core/Behaviour.hpp"
#include "runtime/core/Color.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/RandomStream.hpp"
#include "runtime/core/Vec2.hpp"
#include "runtime/render/Sprite.hpp"
#include "runtime/render/WorldDrawable.hpp"

namespace rt {

// A burst of particles flying out from the object in every direction, for explosions and sparks.
// Each particle fades from startColor to endColor and shrinks from startSize to endSize (world
// units) over its life, on game time. The burst is alive while any particle is.
class ParticleBurst : public Behaviour, public WorldDrawable {
  public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Starts the burst afresh from the object's position; a burst still flying is replaced.
    void Play();
    bool IsAlive() const { return !particles_.empty(); }
    int LiveParticleCount() const { return static_cast<int>(particles_.size()); }

    int SortingOrder() const override { return sortingOrder; }
    void Draw(Renderer& renderer, const Camera& camera) override;
    // The sprite's rasters for every size a particle passes through.
    void Prepare(Renderer& renderer, const Camera& camera) override;
    void Reserve() override { particles_.reserve(static_cast<size_t>(std::max(count, 0))); }

    static void Reflect(TypeBuilder<ParticleBurst>& t);

    int count = 24;
    float minSpeed = 1.0f;
    float maxSpeed = 4.0f;
    float lifetime = 0.8f;  // the longest a particle lives; each lives between 60 % and all of it
    rt::Color startColor = rt::Color::White();
    rt::Color endColor = rt::Color::White().WithAlpha(0);
    float startSize = 0.25f;
    float endSize = 0.05f;
    Sprite sprite;
    bool playOnAwake = true;
    int sortingOrder = 0;

  private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
    };
    std::vector<Particle> particles_;
    // Its own chance, so that effects never shift the game's random sequence.
    RandomStream random_;
};

}  // namespace rt
