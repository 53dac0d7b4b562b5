#pragma once

#include <array>

#include "runtime/core/Behaviour.hpp"
#include "runtime/core/ComponentRegistry.hpp"

// Removes its object once it has left the play field, and frees the spawner's slot for it.
// It also clears away the empty container a shattered meteor leaves behind.
class Despwan : public rt::Behaviour {
  public:
    static inline std::array<float, 2> xLimits{-3.4f, 3.4f};

    static float YLimit() { return yLimit; }
    // Hazards knocked upward leave the field too, well above where anything is spawned (at most
    // y = 8), so that they do not hold their slots for ever.
    static inline float yTopLimit = 20.0f;

    // A shattered meteor's group made when the field was full took no slot of its own, and frees
    // none when it goes.
    void HoldNoSlot() { holdsSlot = false; }

    void Update() override;
    void OnDestroy() override;

    static void Reflect(rt::TypeBuilder<Despwan>& t);

  private:
    bool IsEmptyShatterParent() const;
    bool IsOutsideField() const;
    void FreeSpawnerSlot();

    static inline float yLimit = -6.0f;
    bool substract = true;
    bool holdsSlot = true;
};
