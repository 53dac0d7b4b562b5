#pragma once

#include "runtime/core/Behaviour.hpp"
#include "runtime/core/ComponentRegistry.hpp"

// Removes a burst effect once its last particle has faded.
class MeteorParticleObject : public rt::Behaviour {
  public:
    void Update() override;

    static void Reflect(rt::TypeBuilder<MeteorParticleObject>& t);
};
