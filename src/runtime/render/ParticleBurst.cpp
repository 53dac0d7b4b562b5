/*
 * Simulates and draws a burst of particles that start at one point and fly straight outwards. Play
 * fills the particle list in one go, Update ages, moves and removes its entries on game time, and
 * Draw works out colour and size from each particle's age without storing them. While enabled, the
 * component is registered with the render system, which calls Prepare and Draw. Awake must seed
 * the random stream before Play draws from it.
 */
#include "runtime/render/ParticleBurst.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/core/Engine.hpp"
#include "runtime/core/Time.hpp"
#include "runtime/render/Camera.hpp"
#include "runtime/render/RenderSystem.hpp"

namespace rt {

RT_REGISTER_COMPONENT(ParticleBurst);

void ParticleBurst::Reflect(TypeBuilder<ParticleBurst>& t) {
    t.Field("count", &ParticleBurst::count)
        .Field("minSpeed", &ParticleBurst::minSpeed)
        .Field("maxSpeed", &ParticleBurst::maxSpeed)
        .Field("lifetime", &ParticleBurst::lifetime)
        .Field("startColor", &ParticleBurst::startColor)
        .Field("endColor", &ParticleBurst::endColor)
        .Field("startSize", &ParticleBurst::startSize)
        .Field("endSize", &ParticleBurst::endSize)
        .Field("sprite", &ParticleBurst::sprite)
        .Field("playOnAwake", &ParticleBurst::playOnAwake)
        .Field("sortingOrder", &ParticleBurst::sortingOrder)
        .Method("Play", &ParticleBurst::Play);
}

void ParticleBurst::Awake() {
    random_.Seed(Engine::Current().GetSystem<RenderSystem>().NextBurstSeed());
    if (playOnAwake) Play();
}

void ParticleBurst::OnEnable() {
    Engine::Current().GetSystem<RenderSystem>().Add(*this);
}

// FindSystem may give null, so disabling does nothing when there is no render system left to
// leave.
void ParticleBurst::OnDisable() {
    if (auto* system = Engine::Current().FindSystem<RenderSystem>()) system->Remove(*this);
}

// Takes three random numbers a particle, in the order angle, speed, life; changing that order
// changes the burst a given seed gives. A count of zero or less leaves no particles.
void ParticleBurst::Play() {
    const Vec2 origin = transform().Position().xy();
    particles_.clear();
    for (int i = 0; i < count; ++i) {
        const float angle = 2 * std::numbers::pi_v<float> * random_.Unit();
        const float speed = minSpeed + (maxSpeed - minSpeed) * random_.Unit();
        // With a lifetime of 0.8, lives fall between 0.48 and 0.8 seconds.
        const float life = lifetime * (0.6f + 0.4f * random_.Unit());
        particles_.push_back({origin, Vec2{std::cos(angle), std::sin(angle)} * speed, 0.0f, life});
    }
}

void ParticleBurst::Update() {
    const float dt = Time::DeltaTime();
    for (Particle& p : particles_) {
        p.age += dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleBurst::Prepare(Renderer& renderer, const Camera& camera) {
    if (!sprite) return;
    const float ppu = camera.PixelsPerUnit();
    const float longest = std::max(sprite.PixelSize().x, sprite.PixelSize().y);
    // As Draw sizes them; sides under half a pixel are not drawn.
    const float smallest = std::max(std::min(startSize, endSize) * ppu, 0.5f);
    // With sizes 0.25 and 0.05 at 100 pixels a unit, sides run from 5 to 25 pixels; a sprite 50
    // pixels long is then warmed from scale 0.1 to 0.5.
    const float largest = std::max(startSize, endSize) * ppu;
    if (largest < 0.5f) return;
    renderer.Sprites().WarmBetween(sprite, smallest / longest, largest / longest);
}

void ParticleBurst::Draw(Renderer& renderer, const Camera& camera) {
    const float ppu = camera.PixelsPerUnit();
    for (const Particle& p : particles_) {
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        const rt::Color c = rt::Color::Lerp(startColor, endColor, t);
        const float side = (startSize + (endSize - startSize) * t) * ppu;
        if (side < 0.5f || c.a <= 0) continue;
        const Vec2 s = camera.WorldToScreenPoint(p.position);
        // The square is centred on the particle, so shrinking does not shift it.
        const PixelRect dest{s.x - side / 2, s.y - side / 2, side, side};
        if (!sprite) {
            renderer.FillRect(dest, c);
            continue;
        }
        const SpriteCache::Raster raster =
            renderer.Sprites().Get(sprite, side / std::max(sprite.PixelSize().x, sprite.PixelSize().y));
        renderer.DrawTexture(raster.texture, nullptr, dest, c);
    }
}

}  // namespace rt
