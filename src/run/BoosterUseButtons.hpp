#pragma once

#include <vector>

#include "common/SerializableDictionary.hpp"
#include "common/UpgradeTypes.hpp"
#include "runtime/core/Behaviour.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/Ref.hpp"

// What the two booster slots of the run show: the icon of the booster taken into each slot (the
// NONE icon for an empty slot) and one level mark per booster of that kind still owned, brought up
// to date whenever a booster is used.
class BoosterUseButtons : public rt::Behaviour {
  public:
    using SlotIcons = SerializableDictionary<UpgradeTypes, rt::Ref<rt::GameObject>>;
    using Levels = std::vector<rt::Ref<rt::GameObject>>;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // With `initialize` the slots' icons are shown as well; the level marks always.
    void UpdateButtonDisplay(bool initialize);
    // Shows the first marks of the list, as many as boosters of the kind are owned.
    void ActivateLevels(const Levels& levelList, UpgradeTypes type) const;

    static void Reflect(rt::TypeBuilder<BoosterUseButtons>& t);

  private:
    static void ShowIcon(const SlotIcons& icons, UpgradeTypes type, bool show);

    SlotIcons iconsFirstSlot;
    SlotIcons iconsSecondSlot;
    Levels levelsFirstSlot;
    Levels levelsSecondSlot;
};
