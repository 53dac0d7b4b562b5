#include "progress/ShopItem.hpp"

#include <string>

#include "common/ClassWideState.hpp"
#include "progress/BoosterSlots.hpp"
#include "progress/PlayerData.hpp"
#include "progress/UpgradeCatalog.hpp"
#include "runtime/core/Log.hpp"

RT_REGISTER_COMPONENT(ShopItem);

namespace {
[[maybe_unused]] const bool kResetRegistered = ClassWideState::Add([] { ShopItem::ClearPurchases(); });
}  // namespace

rt::Event<> ShopItem::updateShopDisplayEvent;
std::vector<std::string> ShopItem::purchases;

namespace {
constexpr const char* kBoughtPrefix = "Item bought: ";
// Room for the session's record of purchases, made as the first shop opens rather than at a
// purchase: more than a long session buys (more grow the record).
constexpr size_t kPurchasesReserved = 64;

void ShowAll(const std::vector<rt::Ref<rt::GameObject>>& objects, bool shown) {
    for (const rt::Ref<rt::GameObject>& object : objects)
        if (object) object->SetActive(shown);
}
}  // namespace

void ShopItem::Reflect(rt::TypeBuilder<ShopItem>& t) {
    t.Field("item", &ShopItem::item)
        .Field("itemNameText", &ShopItem::itemNameText)
        .Field("priceText", &ShopItem::priceText)
        .Field("buyButton", &ShopItem::buyButton)
        .Field("availableDisplay", &ShopItem::availableDisplay)
        .Field("unavailableDisplay", &ShopItem::unavailableDisplay)
        .Field("activateOnBuy", &ShopItem::activateOnBuy)
        .Method("BuyItem", &ShopItem::BuyItem)
        .Method("UpdateActiveStateItem", &ShopItem::UpdateActiveStateItem);
}

void ShopItem::Awake() {
    if (purchases.capacity() < kPurchasesReserved) purchases.reserve(kPurchasesReserved);
    if (activateOnBuy) activateOnBuy->SetActive(false);
    if (!item) return;
    if (priceText) priceText->SetText(std::to_string(item->Price()));
    if (itemNameText) itemNameText->SetText(item->UpgradeName());
    if (IsPermanent()) updateShopDisplayEvent.Add(this, &ShopItem::UpdateActiveStateItem);
}

void ShopItem::OnEnable() {
    UpdateActiveStateItem();
}

void ShopItem::OnDestroy() {
    if (IsPermanent()) updateShopDisplayEvent.Remove(this, &ShopItem::UpdateActiveStateItem);
}

// Without player data nothing is owned.
bool ShopItem::IsOwned() const {
    PlayerData* player = PlayerData::instance();
    return player && player->PermanentUpgradeIDsPlayerOwns().ContainsKey(item->UpgradeID());
}

bool ShopItem::PreviousLevelOwned() const {
    PlayerData* player = PlayerData::instance();
    const std::string previous = Upgrade::OwnershipText(item->UpgradeType(), item->UpgradeNum() - 1);
    return player && player->PermanentUpgradeIDsPlayerOwns().DictContainsValue(previous);
}

void ShopItem::UpdateActiveStateItem() {
    if (!item) return;
    if (IsPermanent() && IsOwned()) {
        ShowBuyable(false);
        if (activateOnBuy) Retire();
        return;
    }
    if (IsPermanent() && item->UpgradeNum() >= 2 && !PreviousLevelOwned()) {
        gameObject().SetActive(false);
        return;
    }
    ShowBuyable(PlayerData::MoneyHeld() >= item->Price());
}

void ShopItem::ShowBuyable(bool buyable) {
    if (buyButton) buyButton->SetInteractable(buyable);
    ShowAll(availableDisplay, buyable);
    ShowAll(unavailableDisplay, !buyable);
}

void ShopItem::Retire() {
    activateOnBuy->SetActive(true);
    gameObject().SetActive(false);
}

void ShopItem::BuyItem() {
    // Without player data there is no money to pay with.
    PlayerData* player = PlayerData::instance();
    if (!item || !player || player->CurrentMoney() < item->Price()) return;
    if (IsPermanent())
        BuyPermanent(*player);
    else
        BuyBooster(*player);
}

void ShopItem::BuyPermanent(PlayerData& player) {
    item->UpgradeFeature();
    Pay(player);
    updateShopDisplayEvent.Raise();
}

// A booster counts for the coming run only. On the selection screen (where entries retire) it also
// takes a slot, and is sold only while it can. A kind already held buyLimitBoosters times adds no
// booster and takes no price, but is taken and retires as on the purchase that reached the limit:
// the limit may have been reached on an earlier visit, whose entries start in view again.
void ShopItem::BuyBooster(PlayerData& player) {
    // A third kind has no slot to go into, and would be held for nothing: it is not sold.
    if (activateOnBuy && !BoosterSlots::HasRoomFor(item->UpgradeType())) return;
    const bool atLimit = PlayerData::BoostersHeld(item->UpgradeType()) >= buyLimitBoosters;
    if (!atLimit) {
        item->UpgradeFeature();
        Pay(player);
    }
    if (!activateOnBuy) return;
    boosterBoughtEvent.Raise(item->UpgradeType());
    if (PlayerData::BoostersHeld(item->UpgradeType()) >= buyLimitBoosters) Retire();
}

void ShopItem::Pay(PlayerData& player) {
    if (rt::Log::Writes(rt::LogLevel::Information)) rt::Log::Info(kBoughtPrefix + item->UpgradeName());
    player.SetCurrentMoney(player.CurrentMoney() - item->Price());
    purchases.push_back(item->UpgradeID());
}
