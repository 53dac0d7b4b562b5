#include "screens/SelectionScreen.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "common/SaturatingAdd.hpp"
#include "common/SerializableDictionaryCodec.hpp"
#include "progress/PlayerData.hpp"
#include "progress/SaveLoadService.hpp"
#include "progress/UpgradeCatalog.hpp"
#include "runtime/core/Log.hpp"
#include "screens/SceneChange.hpp"
#include "screens/SceneNames.hpp"

RT_REGISTER_COMPONENT(SelectionScreen);

namespace {
constexpr const char* kBeforeRefund = "Before: ";
constexpr const char* kAfterRefund = "After: ";

void Show(const rt::Ref<rt::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// What `count` boosters at `price` each come to, stopping at the largest int.
int PriceOf(std::int64_t count, int price) {
    return static_cast<int>(std::clamp<std::int64_t>(count * price, 0, std::numeric_limits<int>::max()));
}
}  // namespace

void SelectionScreen::Reflect(rt::TypeBuilder<SelectionScreen>& t) {
    t.Field("boosters", &SelectionScreen::boosters)
        .Field("allBoosterShopItems", &SelectionScreen::allBoosterShopItems)
        .Field("firstSlotLevels", &SelectionScreen::firstSlotLevels)
        .Field("secondSlotLevels", &SelectionScreen::secondSlotLevels)
        .Field("totalCoins", &SelectionScreen::totalCoins)
        .Field("firstSlotIcons", &SelectionScreen::firstSlotIcons)
        .Field("secondSlotIcons", &SelectionScreen::secondSlotIcons)
        .Field("buttonsToDisable", &SelectionScreen::buttonsToDisable)
        .Field("loadingScreen", &SelectionScreen::loadingScreen)
        .Field("loadingBar", &SelectionScreen::loadingBar)
        .Method("ResetBoostersTaken", &SelectionScreen::ResetFromControl)
        .Method("LoadStartScreen", &SelectionScreen::LoadStartScreen);
}

void SelectionScreen::Awake() {
    _instance = this;
    ShopItem::BoosterBoughtEvent().Add(this, &SelectionScreen::SetBoosterTaken);
    for (const Upgrade* booster : boosters)
        if (booster) amountBeforeBuy[booster->UpgradeType()] = 0;
    slotIcons = {&firstSlotIcons, &secondSlotIcons};
    ShowSlotIcons();
    slotLevelList = {&firstSlotLevels, &secondSlotLevels};
}

// The counts held on arrival are what the screen's reset goes back to; a screen shown again within
// its scene keeps them. The slots of an earlier visit are emptied, and their icons with them.
void SelectionScreen::OnEnable() {
    if (enabledOnce) return;
    enabledOnce = true;
    for (const Upgrade* booster : boosters)
        if (booster)
            amountBeforeBuy[booster->UpgradeType()] = PlayerData::BoostersHeld(booster->UpgradeType());
    ResetBoostersTaken(true);
    ShowSlotIcons();
    UpdateSelectScreen();
}

void SelectionScreen::OnDestroy() {
    ShopItem::BoosterBoughtEvent().Remove(this, &SelectionScreen::SetBoosterTaken);
}

// Quitting before the run the boosters were bought for gives their price back, as leaving the
// screen does. The player data saved as the quit began, so the coins given back are saved again.
void SelectionScreen::OnApplicationQuit() {
    ResetBoostersTaken(false);
    if (!PlayerData::ResettingSave) SaveLoadService::SaveGame();
}

void SelectionScreen::SetBoosterTaken(UpgradeTypes boost) {
    const int slot = BoosterSlots::Take(boost);
    if (slot < 0) {
        UpdateSelectScreen();
        return;
    }
    const SlotIcons& icons = *slotIcons[static_cast<size_t>(slot)];
    rt::Ref<rt::GameObject> icon;
    if (icons.TryGetValue(UpgradeTypes::NONE, icon)) Show(icon, false);
    if (icons.TryGetValue(boost, icon)) Show(icon, true);
    rt::Log::Info(UpgradeTypeName(boost));
    UpdateSelectScreen();
}

void SelectionScreen::UpdateSelectScreen() {
    const int money = PlayerData::MoneyHeld();
    if (totalCoins) totalCoins->SetText(std::to_string(money));
    ShowLevelMarkers();
    for (const rt::Ref<ShopItem>& entry : allBoosterShopItems)
        if (entry) UpdateBuyButton(*entry, money);
}

// A slot shows one marker per booster of its kind held (keys 1 to 3), an empty slot none, so that
// the markers always tell the count, also after a refund or when a count held from an earlier visit
// grows.
void SelectionScreen::ShowLevelMarkers() {
    const Slots& taken = BoosterSlots::Taken();
    for (size_t slot = 0; slot < taken.size(); ++slot) {
        const int held = PlayerData::BoostersHeld(taken[slot]);
        for (const auto& [count, marker] : *slotLevelList[slot])
            Show(marker, count <= held);
    }
}

// Buyable when affordable; once both slots are taken, only the two taken kinds, and those too only
// when affordable: a press that can buy nothing must not look or sound like a purchase. The entry's
// decorations follow.
void SelectionScreen::UpdateBuyButton(ShopItem& entry, int money) {
    const Upgrade* item = entry.Item();
    if (!item) return;
    entry.ShowBuyable(BoosterSlots::HasRoomFor(item->UpgradeType()) && money >= item->Price());
}

void SelectionScreen::ResetBoostersTaken(bool afterRun) {
    SelectionScreen* screen = afterRun ? nullptr : instance();
    if (screen)
        for (UpgradeTypes slot : BoosterSlots::Taken())
            if (slot != UpgradeTypes::NONE) screen->RefundThisVisit(slot);
    BoosterSlots::Clear();
    if (!screen) return;
    screen->ShowEntriesAgain();
    screen->ShowSlotIcons();
    // The coins, the markers and the buy buttons follow the refund at once.
    screen->UpdateSelectScreen();
}

// Every booster by which the count differs from the count on arrival is paid back, and the count
// goes back to what it was on arrival. A kind this screen does not sell has no price here and no
// count on arrival: nothing is paid back and its count stays.
void SelectionScreen::RefundThisVisit(UpgradeTypes kind) {
    PlayerData* player = PlayerData::instance();
    if (!player) return;
    const int now = PlayerData::BoostersHeld(kind);
    rt::Log::Info(kBeforeRefund + std::to_string(now));
    const auto arrival = amountBeforeBuy.find(kind);
    if (arrival != amountBeforeBuy.end()) {
        const std::int64_t difference = std::llabs(std::int64_t{now} - arrival->second);
        player->SetCurrentMoney(
            SaturatingAdd(player->CurrentMoney(), PriceOf(difference, SearchForBoosterPrice(kind))));
        PlayerData::OwnedBoosters& held = player->TemporaryItemsOwned();
        if (!held.ReplaceValue(kind, arrival->second)) held.Add(kind, arrival->second);
    }
    rt::Log::Info(kAfterRefund + std::to_string(PlayerData::BoostersHeld(kind)));
}

void SelectionScreen::ShowEntriesAgain() {
    for (const rt::Ref<ShopItem>& entry : allBoosterShopItems) {
        if (!entry) continue;
        if (rt::GameObject* retired = entry->ActivateOnBuy()) retired->SetActive(false);
        entry->gameObject().SetActive(true);
    }
}

void SelectionScreen::ShowSlotIcons() {
    for (size_t slot = 0; slot < slotIcons.size(); ++slot)
        for (const auto& [kind, icon] : *slotIcons[slot])
            Show(icon, kind == BoosterSlots::Taken()[slot]);
}

void SelectionScreen::EmptyBoosters() {
    PlayerData* player = PlayerData::instance();
    if (!player) return;
    PlayerData::OwnedBoosters& held = player->TemporaryItemsOwned();
    // Walked over a copy of the keys, as each replacement moves its entry: kept between calls,
    // with the capacity for every kind from the start, so that a restart allocates nothing.
    static std::vector<UpgradeTypes> kinds = [] {
        std::vector<UpgradeTypes> keys;
        keys.reserve(rt::EnumNames<UpgradeTypes>::names.size());
        return keys;
    }();
    held.CopyKeysTo(kinds);
    for (const UpgradeTypes kind : kinds)
        held.ReplaceValue(kind, 0);
}

// Boosters are held for the coming run only: leaving without starting it gives back what this visit
// bought, rather than keep boosters that no slot holds and the run's end drops.
void SelectionScreen::LoadStartScreen() {
    ResetBoostersTaken(false);
    SceneChange::Start(*this, SceneNames::kHome, loadingScreen, buttonsToDisable, loadingBar);
}

int SelectionScreen::SearchForBoosterPrice(UpgradeTypes type) const {
    for (const Upgrade* booster : boosters)
        if (booster && booster->UpgradeType() == type) return booster->Price();
    return 0;
}
