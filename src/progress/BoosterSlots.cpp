/*
 * Fills the two slots in order, and registers Clear with ClassWideState as their reset.
 */
#include "progress/BoosterSlots.hpp"

#include "common/ClassWideState.hpp"

namespace {
[[maybe_unused]] const bool kResetRegistered = ClassWideState::Add(&BoosterSlots::Clear);
}  // namespace

int BoosterSlots::Take(UpgradeTypes kind) {
    // NONE counts as contained while a slot is empty, so asking for it gives -1.
    if (Contains(kind) || next >= static_cast<int>(taken.size())) return -1;
    taken[static_cast<size_t>(next)] = kind;
    return next++;
}

void BoosterSlots::Clear() {
    taken.fill(UpgradeTypes::NONE);
    next = 0;
}
