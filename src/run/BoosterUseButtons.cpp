/*
 * Shows the icon of the booster taken into each slot and as many level marks as boosters of that
 * kind are held. Start draws both through UpdateButtonDisplay(true); later calls come from the run
 * manager's BoosterUsedEvent, whose argument decides whether the icons are set again. The marks
 * are recounted from PlayerData on each call, so no count is kept here.
 */
#include "run/BoosterUseButtons.hpp"

#include <algorithm>
#include <string>

#include "common/SerializableDictionaryCodec.hpp"
#include "progress/BoosterSlots.hpp"
#include "progress/PlayerData.hpp"
#include "run/GameManager.hpp"
#include "runtime/core/Log.hpp"

RT_REGISTER_COMPONENT(BoosterUseButtons);

void BoosterUseButtons::Reflect(rt::TypeBuilder<BoosterUseButtons>& t) {
    t.Field("iconsFirstSlot", &BoosterUseButtons::iconsFirstSlot)
        .Field("iconsSecondSlot", &BoosterUseButtons::iconsSecondSlot)
        .Field("levelsFirstSlot", &BoosterUseButtons::levelsFirstSlot)
        .Field("levelsSecondSlot", &BoosterUseButtons::levelsSecondSlot);
}

void BoosterUseButtons::Awake() {
    // Without a run manager nothing is subscribed, and the marks stay as Start set them.
    if (GameManager* run = GameManager::instance())
        run->BoosterUsedEvent.Add(this, &BoosterUseButtons::UpdateButtonDisplay);
}

void BoosterUseButtons::OnDestroy() {
    // The run manager may already be gone when the scene is torn down.
    if (!GameManager::instance()) return;
    GameManager::instance()->BoosterUsedEvent.Remove(this, &BoosterUseButtons::UpdateButtonDisplay);
}

void BoosterUseButtons::Start() {
    UpdateButtonDisplay(true);
}

void BoosterUseButtons::UpdateButtonDisplay(bool initialize) {
    const BoosterSlots::Slots& taken = BoosterSlots::Taken();
    if (initialize) {
        // In this order, so that an empty slot ends up showing its NONE icon.
        ShowIcon(iconsFirstSlot, UpgradeTypes::NONE, false);
        ShowIcon(iconsFirstSlot, taken[0], true);
        ShowIcon(iconsSecondSlot, UpgradeTypes::NONE, false);
        ShowIcon(iconsSecondSlot, taken[1], true);
    }
    ActivateLevels(levelsFirstSlot, taken[0]);
    ActivateLevels(levelsSecondSlot, taken[1]);
}

void BoosterUseButtons::ShowIcon(const SlotIcons& icons, UpgradeTypes type, bool show) {
    rt::Ref<rt::GameObject> icon;
    if (!icons.TryGetValue(type, icon) || !icon) {
        rt::Log::Error("The booster slots have no icon for " + std::string(UpgradeTypeName(type)));
        return;
    }
    icon->SetActive(show);
}

// An empty slot keeps its marks as they are. More boosters than marks show every mark.
void BoosterUseButtons::ActivateLevels(const Levels& levelList, UpgradeTypes type) const {
    if (type == UpgradeTypes::NONE) return;
    // All marks go off first, so a lower count leaves no old ones lit: going from three held to
    // two relights marks 0 and 1 and leaves mark 2 dark.
    for (const rt::Ref<rt::GameObject>& mark : levelList)
        if (mark) mark->SetActive(false);
    const int owned = PlayerData::BoostersHeld(type);
    // The count is raised to at least 0 before the cast; a negative one would become a huge size_t
    // and light the whole list.
    const size_t shown = std::min(levelList.size(), static_cast<size_t>(std::max(owned, 0)));
    for (size_t i = 0; i < shown; ++i)
        if (levelList[i]) levelList[i]->SetActive(true);
}
