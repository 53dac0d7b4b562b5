#pragma once

#include "runtime/core/Behaviour.hpp"
#include "runtime/core/ComponentRegistry.hpp"

// An EMP blast: a field that grows at every physics step, sets off every meteor and satellite it
// touches and removes itself `destructionTimer` seconds after its first step.
class EMP : public rt::Behaviour {
  public:
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(rt::Collider2D& other) override;

    static void Reflect(rt::TypeBuilder<EMP>& t);

  private:
    void BiggerEMP();
    void PrepareGrowth() const;

    float destructionTimer = 0.0f;
    bool removalAsked = false;
};
