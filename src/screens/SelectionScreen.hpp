#pragma once

#include <array>
#include <map>
#include <vector>

#include "common/SerializableDictionary.hpp"
#include "common/UpgradeTypes.hpp"
#include "progress/BoosterSlots.hpp"
#include "progress/ShopItem.hpp"
#include "progress/Upgrade.hpp"
#include "runtime/core/Behaviour.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/GameObject.hpp"
#include "runtime/core/Ref.hpp"
#include "runtime/ui/Button.hpp"
#include "runtime/ui/Slider.hpp"
#include "runtime/ui/Text.hpp"

// The booster selection before a run. The player buys boosters for the coming run (through the
// screen's booster shop entries) and takes up to two kinds into the two booster slots, which outlive
// the scene and are read by the run's booster buttons (NONE marks an empty slot). Each slot shows the
// icon of its kind and one marker per booster of that kind held; once both slots are taken only
// their two kinds can be bought. The screen's reset gives back what this visit bought.
class SelectionScreen : public rt::Behaviour {
  public:
    using Slots = BoosterSlots::Slots;
    using SlotLevels = SerializableDictionary<int, rt::Ref<rt::GameObject>>;
    using SlotIcons = SerializableDictionary<UpgradeTypes, rt::Ref<rt::GameObject>>;

    static void Reflect(rt::TypeBuilder<SelectionScreen>& t);

    // The most recently created screen; null once it is gone with its scene.
    static SelectionScreen* instance() { return _instance.Get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    // A session that ends on this screen leaves no kind in the slots, and gives back what this
    // visit bought.
    void OnApplicationQuit() override;

    // Puts a kind into the next free slot, unless it has one already or both are taken; then
    // refreshes the screen.
    void SetBoosterTaken(UpgradeTypes boost);
    // Empties both slots. Unless `afterRun`, the current screen first gives back this visit's
    // purchases of the slotted kinds, then shows every entry and the empty-slot icons again.
    // Works without a screen (from the run scene): then only the slots are emptied.
    static void ResetBoostersTaken(bool afterRun = false);
    // Every booster held for the coming run is dropped.
    static void EmptyBoosters();
    // Back to the start screen, giving back this visit's purchases first.
    void LoadStartScreen();
    // The price of the first booster sold here of this kind; 0 when none is.
    int SearchForBoosterPrice(UpgradeTypes type) const;

    // The screen's shop entries, one per booster kind, in screen order: a player bot buys through
    // them (ShopItem::BuyItem) as the buy buttons do.
    const std::vector<rt::Ref<ShopItem>>& AllBoosterShopItems() const { return allBoosterShopItems; }

  private:
    void UpdateSelectScreen();
    void ShowLevelMarkers();
    void UpdateBuyButton(ShopItem& entry, int money);
    void RefundThisVisit(UpgradeTypes kind);
    void ShowEntriesAgain();
    // Each slot shows the icon of the kind it holds, the empty-slot icon when it holds NONE.
    void ShowSlotIcons();
    // The reset control: gives back this visit's purchases.
    void ResetFromControl() { ResetBoostersTaken(false); }

    std::vector<const Upgrade*> boosters;
    std::vector<rt::Ref<ShopItem>> allBoosterShopItems;
    SlotLevels firstSlotLevels;
    SlotLevels secondSlotLevels;
    rt::Ref<rt::Text> totalCoins;
    SlotIcons firstSlotIcons;
    SlotIcons secondSlotIcons;
    std::vector<rt::Ref<rt::Button>> buttonsToDisable;
    rt::Ref<rt::GameObject> loadingScreen;
    rt::Ref<rt::Slider> loadingBar;

    std::array<SlotIcons*, 2> slotIcons{};
    std::array<SlotLevels*, 2> slotLevelList{};
    // The count of each kind held when the screen was first shown: what the reset goes back to.
    std::map<UpgradeTypes, int> amountBeforeBuy;
    bool enabledOnce = false;

    static inline rt::Ref<SelectionScreen> _instance;
};
