#pragma once

#include <map>

#include "common/SerializableDictionary.hpp"
#include "common/UpgradeTypes.hpp"
#include "runtime/core/Behaviour.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/Event.hpp"
#include "runtime/core/Ref.hpp"

// The run's booster buttons: one button per booster kind in each of the two slots. Before the
// first frame each slot shows the button of the booster taken into it (the NONE button for an empty
// slot); the buttons take presses once the run has begun, and a slot's button stops again once its
// booster is used up. It also counts the
// boosters used in this run, for the session summary.
class BoosterButtons : public rt::Behaviour {
  public:
    using SlotButtons = SerializableDictionary<UpgradeTypes, rt::Ref<rt::GameObject>>;

    // Raised with the kind whenever a booster has just been used up by one.
    static inline rt::Event<UpgradeTypes> BoostersOwnedChangedEvent;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The slot the kind was taken into, or -1 when it is in neither.
    static int BoosterSlot(UpgradeTypes booster);
    void OnBoostersChanged(UpgradeTypes booster);
    int TimesUsed(UpgradeTypes booster) const;
    // The button the slot (0 or 1) shows for the booster taken into it; null for an empty slot.
    rt::GameObject* ShownButton(int slot) const;
    // Until the run begins the taken boosters' buttons take no presses and show it; then those
    // whose booster is still held come alive.
    void SetUsable(bool usable) const;

    static void Reflect(rt::TypeBuilder<BoosterButtons>& t);

  private:
    void ShowButton(const SlotButtons& slot, UpgradeTypes booster) const;
    void DisableButton(const SlotButtons& slot, UpgradeTypes booster) const;
    void SetSlotUsable(const SlotButtons& slot, UpgradeTypes booster, bool usable) const;

    SlotButtons buttonsFirstSlot;
    SlotButtons buttonsSecondSlot;
    std::map<UpgradeTypes, int> timesUsed;
};
