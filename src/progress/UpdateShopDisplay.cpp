#include "progress/UpdateShopDisplay.hpp"

#include <string>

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
    if (moneyText) moneyText->SetText(std::to_string(PlayerData::RequireInstance().CurrentMoney()));
}

void UpdateShopDisplay::AddMoney() {
    PlayerData& player = PlayerData::RequireInstance();
    player.SetCurrentMoney(player.CurrentMoney() + kTestingMoney);
    ShopItem::UpdateShopDisplayEvent().Raise();
}
