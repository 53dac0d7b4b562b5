#pragma once

#include <vector>

#include "runtime/core/Behaviour.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/Ref.hpp"
#include "runtime/physics/Rigidbody2D.hpp"

// Something that falls apart when a "Destructible" object enters its area: its listed parts come
// loose and are blown off with a random push, and the object itself switches off.
class Destroyer : public rt::Behaviour {
  public:
    void OnTriggerEnter2D(rt::Collider2D& other) override;

    std::vector<rt::Ref<rt::Rigidbody2D>> windObjects;
    int launchmultiplier = 1;

    static void Reflect(rt::TypeBuilder<Destroyer>& t);

  private:
    void LaunchParts();
};
