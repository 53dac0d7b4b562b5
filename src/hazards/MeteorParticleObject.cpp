/*
 * Checks on every update whether the object's particle burst still lives, and destroys the object
 * when it has ended or is absent.
 */
#include "hazards/MeteorParticleObject.hpp"

#include "runtime/core/Engine.hpp"
#include "runtime/render/ParticleBurst.hpp"

RT_REGISTER_COMPONENT(MeteorParticleObject);

void MeteorParticleObject::Reflect(rt::TypeBuilder<MeteorParticleObject>& t) {
    t.DestroysObjects();
}

void MeteorParticleObject::Update() {
    const auto* burst = GetComponent<rt::ParticleBurst>();
    if (!burst || !burst->IsAlive()) rt::Engine::Current().Destroy(&gameObject());
}
