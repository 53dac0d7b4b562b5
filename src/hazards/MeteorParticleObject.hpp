#pragma once

#include "runtime/Behaviour.hpp"
#include "runtime/ComponentRegistry.hpp"

// Removes a burst effect once its last particle has faded.
class MeteorParticleObject : public rt::Behaviour {
  public:
    void Update() override;
};
