/*
 * Shows the money held as soon as the label's holder awakes, and offers a control that adds coins
 * and refreshes the subscribed shop entries.
 */
#include "progress/UpdateShopDisplay.hpp"

#include <string>

#include "common/SaturatingAdd.hpp"
#include "progress/PlayerData.hpp"
#include "progress/ShopItem.hpp"

RT_REGISTER_COMPONENT(UpdateShopDisplay);

namespace {
constexpr int kTestingMoney = 100000;
}

void UpdateShopDisplay::Reflect(rt::TypeBuilder<UpdateShopDisplay>& t) {
    t.Field("moneyText", &UpdateShopDisplay::moneyText).Method("AddMoney", &UpdateShopDisplay::AddMoney);
}

void UpdateShopDisplay::Awake() {
    _instance = this;
    // Needed for the starting amount, as the player data writes here only when the money changes.
    if (moneyText) moneyText->SetText(std::to_string(PlayerData::MoneyHeld()));
}

// Without player data there is no purse to fill.
void UpdateShopDisplay::AddMoney() {
    PlayerData* player = PlayerData::instance();
    if (!player) return;
    player->SetCurrentMoney(SaturatingAdd(player->CurrentMoney(), kTestingMoney));
    // Raised after the money is set, because permanent entries compare their price with the amount
    // held; booster entries do not subscribe.
    ShopItem::UpdateShopDisplayEvent().Raise();
}
