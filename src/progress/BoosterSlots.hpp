#pragma once

#include <array>

#include "common/UpgradeTypes.hpp"

// The two booster slots of the coming run: the booster selection fills them, the run's booster
// buttons read them, and they outlive both scenes. NONE marks an empty slot.
class BoosterSlots {
  public:
    using Slots = std::array<UpgradeTypes, 2>;

    static const Slots& Taken() { return taken; }
    static void Set(const Slots& slots) { taken = slots; }
    // The index of the next free slot; 2 once both are taken.
    static int Next() { return next; }
    static bool Contains(UpgradeTypes kind) { return taken[0] == kind || taken[1] == kind; }
    // Whether a booster of this kind would sit in a slot: its kind is taken, or a slot is free.
    static bool HasRoomFor(UpgradeTypes kind) { return next < 2 || Contains(kind); }
    // Puts the kind into the next free slot and returns that slot's index; -1 (and nothing changes)
    // when the kind has a slot already or both are taken.
    static int Take(UpgradeTypes kind);
    // Empties both slots.
    static void Clear();

  private:
    static inline Slots taken{UpgradeTypes::NONE, UpgradeTypes::NONE};
    static inline int next = 0;
};
