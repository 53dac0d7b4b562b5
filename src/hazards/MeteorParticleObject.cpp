#include "hazards/MeteorParticleObject.hpp"

#include "runtime/Engine.hpp"
#include "runtime/ParticleBurst.hpp"

RT_REGISTER_COMPONENT(MeteorParticleObject);

void MeteorParticleObject::Update() {
    const auto* burst = GetComponent<rt::ParticleBurst>();
    if (!burst || !burst->IsAlive()) rt::Engine::Current().Destroy(&gameObject());
}
