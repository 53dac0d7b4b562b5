/*
 * Counts a buff's pickups and plays the pickup sound if one is set; the base RestartItem just
 * logs.
 */
#include "run/BuffItem.hpp"

#include "runtime/audio/AudioSource.hpp"
#include "runtime/core/Log.hpp"

void BuffItem::Reflect(rt::TypeBuilder<BuffItem>& t) {
    t.Field("pickupSound", &BuffItem::pickupSound);
}

void BuffItem::RestartItem() {
    rt::Log::Info("Reset Item");
}

void BuffItem::PickedUp() {
    timesPicked += 1;
    if (pickupSound) pickupSound->Play();
}
