#pragma once

#include <string>
#include <vector>

#include "progress/Upgrade.hpp"
#include "runtime/core/Behaviour.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/Event.hpp"
#include "runtime/core/GameObject.hpp"
#include "runtime/core/Ref.hpp"
#include "runtime/ui/Button.hpp"
#include "runtime/ui/Text.hpp"

class PlayerData;

// One item on sale in the workshop or on the booster selection screen: its name, its price, a buy
// button and two groups of decorations, one shown while the item can be bought and one while it
// cannot (too expensive, or already owned).
//
// Permanent upgrades are sold level by level. The entry of level n stays hidden until level n-1 is
// owned; an owned level shows as sold and, when `activateOnBuy` is set (normally the entry of the
// next level), retires in favour of that object. Every permanent entry refreshes itself on
// UpdateShopDisplayEvent, which a purchase raises, so the whole workshop follows each purchase.
// Boosters can be bought up to buyLimitBoosters times for the coming run.
class ShopItem : public rt::Behaviour {
  public:
    static void Reflect(rt::TypeBuilder<ShopItem>& t);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // The buy button's action: pays for the item and applies it, when the player can afford it.
    void BuyItem();
    // Shows whether the item is sold, hidden (its previous level is not owned), buyable or too dear.
    void UpdateActiveStateItem();

    // Raised after every permanent purchase; every permanent entry refreshes on it.
    static rt::Event<>& UpdateShopDisplayEvent() { return updateShopDisplayEvent; }
    // Raised when a booster is bought on a screen whose entries retire (the booster selection),
    // with its kind: that screen puts the kind into a slot.
    static rt::Event<UpgradeTypes>& BoosterBoughtEvent() { return boosterBoughtEvent; }
    // The ids of the items bought since the program started, in order.
    static const std::vector<std::string>& PurchasesThisSession() { return purchases; }
    static void ClearPurchases() { purchases.clear(); }

    // Makes the buy button interactive or not, with the decorations of that state.
    void ShowBuyable(bool buyable);

    const Upgrade* Item() const { return item; }
    rt::Button* BuyButton() const { return buyButton.Get(); }
    rt::GameObject* ActivateOnBuy() const { return activateOnBuy.Get(); }

  private:
    bool IsPermanent() const { return item && item->IsPermanentUpgrade(); }
    bool IsOwned() const;
    bool PreviousLevelOwned() const;
    // Hides this entry and shows the one that takes its place, if any.
    void Retire();
    void BuyPermanent(PlayerData& player);
    void BuyBooster(PlayerData& player);
    // Takes the price and notes the purchase.
    void Pay(PlayerData& player);

    const Upgrade* item = nullptr;
    rt::Ref<rt::Text> itemNameText;
    rt::Ref<rt::Text> priceText;
    rt::Ref<rt::Button> buyButton;
    std::vector<rt::Ref<rt::GameObject>> availableDisplay;
    std::vector<rt::Ref<rt::GameObject>> unavailableDisplay;
    rt::Ref<rt::GameObject> activateOnBuy;
    // The most boosters of one kind a player can hold for a run; fixed, not authored.
    const int buyLimitBoosters = 3;

    static rt::Event<> updateShopDisplayEvent;
    static inline rt::Event<UpgradeTypes> boosterBoughtEvent;
    static std::vector<std::string> purchases;
};
