#pragma once

#include "runtime/core/Behaviour.hpp"
#include "runtime/core/ComponentRegistry.hpp"

// A fuel canister. The rocket touching it tops the tank up (never past its capacity), plays the
// rocket's shard sound and removes the canister, and its group with the group's last canister.
class Collect : public rt::Behaviour {
  public:
    void OnCollisionEnter2D(const rt::Collision2D& collision) override;

    static float CollectedFuel() { return collectedFuel; }

    static void Reflect(rt::TypeBuilder<Collect>& t);

  private:
    static inline const float collectedFuel = 2.0f;
};
