#pragma once

#include "common/SerializableDictionary.hpp"
#include "runtime/core/Behaviour.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/Ref.hpp"
#include "runtime/render/Sprite.hpp"

namespace rt {
class SpriteRenderer;
}  // namespace rt
class BuffItem;

// A buff pickup. It carries the index of its buff among the run manager's buff objects and shows
// that buff's picture; the rocket touching it switches the buff on, or refreshes it when it is on
// already, and the pickup goes. Each pickup template names its own buff.
class ItemPickup : public rt::Behaviour {
  public:
    void Awake() override;
    void OnTriggerEnter2D(rt::Collider2D& other) override;

    int ChosenBuff() const { return chosenBuff; }
    // Also shows the new buff's picture.
    void SetChosenBuff(int value);

    static void Reflect(rt::TypeBuilder<ItemPickup>& t);

  private:
    void ShowBuff();
    BuffItem* Buff() const;
    void GiveBuff();

    int chosenBuff = 0;
    SerializableDictionary<int, rt::Sprite> spritesForBuff;
    rt::Ref<rt::SpriteRenderer> buffContainer;
};
