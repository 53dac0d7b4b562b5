#pragma once

#include <string_view>

#include "runtime/core/Behaviour.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/Ref.hpp"

namespace rt {
class AudioSource;
}  // namespace rt

// A buff the rocket can switch on in flight: the run manager lists the scene's buff objects, and a
// buff pickup switches its buff's object on, or refreshes the buff when it is on already. Each buff
// also keeps the count of the pickups that gave it in this run and sounds each of them.
class BuffItem : public rt::Behaviour {
  public:
    // Refreshes a buff that is already on. This version changes nothing.
    virtual void RestartItem();
    // The kind's name in the session summary: "magnet", "shield" or "emp".
    virtual std::string_view Kind() const = 0;
    // The sound of the buff going on from a booster rather than a pickup; none for most buffs.
    virtual void PlaySwitchOnSound() const {}

    // A pickup has just given this buff: counted, and its pickup sound played.
    void PickedUp();
    int TimesPicked() const { return timesPicked; }

    static void Reflect(rt::TypeBuilder<BuffItem>& t);

  private:
    rt::Ref<rt::AudioSource> pickupSound;
    int timesPicked = 0;
};
