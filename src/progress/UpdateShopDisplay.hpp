#pragma once

#include "runtime/core/Behaviour.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/Ref.hpp"
#include "runtime/ui/Text.hpp"

// Holds the shop's coin label. The player data writes every new amount of money into the label of
// the most recently created holder, as long as that holder and its label exist.
class UpdateShopDisplay : public rt::Behaviour {
  public:
    static void Reflect(rt::TypeBuilder<UpdateShopDisplay>& t);

    // The most recently created holder; null once it is gone with its scene.
    static UpdateShopDisplay* instance() { return _instance.Get(); }

    void Awake() override;
    // A control for testing the shop: 100000 coins more, and every entry refreshed.
    void AddMoney();

    rt::Text* MoneyText() const { return moneyText.Get(); }

  private:
    rt::Ref<rt::Text> moneyText;

    static inline rt::Ref<UpdateShopDisplay> _instance;
};
