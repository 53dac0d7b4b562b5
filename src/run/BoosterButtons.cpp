/*
 * Shows the button of the booster taken into each slot, lets it take presses or not, and counts
 * the boosters used. Start hides all the buttons and then shows those matching
 * BoosterSlots::Taken(), whose element 0 belongs to the first slot and element 1 to the second.
 * After that the static BoostersOwnedChangedEvent drives the state: OnBoostersChanged raises the
 * count and, once the player holds none of the kind, finds its slot and makes that slot's button
 * uninteractable. SetUsable switches both slots together but keeps a used-up booster's button off.
 */
#include "run/BoosterButtons.hpp"

#include <algorithm>
#include <string>

#include "common/SerializableDictionaryCodec.hpp"
#include "progress/BoosterSlots.hpp"
#include "progress/PlayerData.hpp"
#include "runtime/core/Log.hpp"
#include "runtime/ui/Button.hpp"

RT_REGISTER_COMPONENT(BoosterButtons);

void BoosterButtons::Reflect(rt::TypeBuilder<BoosterButtons>& t) {
    t.Field("buttonsFirstSlot", &BoosterButtons::buttonsFirstSlot)
        .Field("buttonsSecondSlot", &BoosterButtons::buttonsSecondSlot);
}

void BoosterButtons::Awake() {
    // The event is static and outlives this component, so OnDestroy has to take the handler off
    // again.
    BoostersOwnedChangedEvent.Add(this, &BoosterButtons::OnBoostersChanged);
}

void BoosterButtons::OnDestroy() {
    BoostersOwnedChangedEvent.Remove(this, &BoosterButtons::OnBoostersChanged);
}

void BoosterButtons::Start() {
    // Hidden first, so that a button left active in the scene does not stay beside the one chosen
    // below.
    for (const SlotButtons* slot : {&buttonsFirstSlot, &buttonsSecondSlot})
        for (const auto& entry : *slot)
            if (entry.Value) entry.Value->SetActive(false);
    const BoosterSlots::Slots& taken = BoosterSlots::Taken();
    ShowButton(buttonsFirstSlot, taken[0]);
    ShowButton(buttonsSecondSlot, taken[1]);
}

// A slot without a button for its booster shows none; the scene data is at fault and says so.
void BoosterButtons::ShowButton(const SlotButtons& slot, UpgradeTypes booster) const {
    rt::Ref<rt::GameObject> button;
    if (!slot.TryGetValue(booster, button) || !button) {
        rt::Log::Error("The booster buttons have no button for " + std::string(UpgradeTypeName(booster)));
        return;
    }
    button->SetActive(true);
}

// The result is the distance from the first element: a kind found in the second slot gives 1. With
// the same kind in both slots the first match, 0, is returned.
int BoosterButtons::BoosterSlot(UpgradeTypes booster) {
    const BoosterSlots::Slots& taken = BoosterSlots::Taken();
    const auto found = std::ranges::find(taken, booster);
    return found == taken.end() ? -1 : static_cast<int>(found - taken.begin());
}

void BoosterButtons::OnBoostersChanged(UpgradeTypes booster) {
    // A kind used for the first time starts from 0 in the map, so this makes it 1.
    timesUsed[booster] += 1;
    // Without player data no booster is held: the button goes as after the last one.
    PlayerData* player = PlayerData::instance();
    // With two held, the first use leaves one and the button stays; the second leaves none and the
    // code goes on to disable it.
    if (player && player->TemporaryItemsOwned().Item(booster) >= 1) return;
    const int slot = BoosterSlot(booster);
    if (slot == -1) {
        rt::Log::Error("The booster is not in the boostersTaken array");
        return;
    }
    if (slot != 0 && slot != 1) {
        rt::Log::Error("The number is higher than the slots available");
        return;
    }
    DisableButton(slot == 0 ? buttonsFirstSlot : buttonsSecondSlot, booster);
}

void BoosterButtons::DisableButton(const SlotButtons& slot, UpgradeTypes booster) const {
    rt::Ref<rt::GameObject> button;
    if (!slot.TryGetValue(booster, button) || !button) return;
    if (auto* control = button->GetComponent<rt::Button>()) control->SetInteractable(false);
}

void BoosterButtons::SetUsable(bool usable) const {
    const BoosterSlots::Slots& taken = BoosterSlots::Taken();
    SetSlotUsable(buttonsFirstSlot, taken[0], usable);
    SetSlotUsable(buttonsSecondSlot, taken[1], usable);
}

// Without player data nothing counts a booster as used up until it is pressed.
void BoosterButtons::SetSlotUsable(const SlotButtons& slot, UpgradeTypes booster, bool usable) const {
    rt::Ref<rt::GameObject> button;
    if (booster == UpgradeTypes::NONE || !slot.TryGetValue(booster, button) || !button) return;
    PlayerData* player = PlayerData::instance();
    // Being held is checked again here, so switching the buttons on does not revive one whose
    // booster has run out.
    const bool held = !player || player->TemporaryItemsOwned().Item(booster) >= 1;
    if (auto* control = button->GetComponent<rt::Button>()) control->SetInteractable(usable && held);
}

int BoosterButtons::TimesUsed(UpgradeTypes booster) const {
    const auto found = timesUsed.find(booster);
    return found == timesUsed.end() ? 0 : found->second;
}

rt::GameObject* BoosterButtons::ShownButton(int slot) const {
    // Checked before the cast below, which would turn -1 into a huge index.
    if (slot != 0 && slot != 1) return nullptr;
    const UpgradeTypes booster = BoosterSlots::Taken()[static_cast<size_t>(slot)];
    rt::Ref<rt::GameObject> button;
    if (booster == UpgradeTypes::NONE ||
        !(slot == 0 ? buttonsFirstSlot : buttonsSecondSlot).TryGetValue(booster, button))
        return nullptr;
    return button.Get();
}
