#include "pickups/ItemPickup.hpp"

#include <string>

#include "common/SerializableDictionaryCodec.hpp"
#include "common/Tags.hpp"
#include "run/BuffItem.hpp"
#include "run/GameManager.hpp"
#include "runtime/core/Engine.hpp"
#include "runtime/core/Log.hpp"
#include "runtime/physics/Collider2D.hpp"
#include "runtime/render/SpriteRenderer.hpp"

RT_REGISTER_COMPONENT(ItemPickup);

namespace {
// The summary's kind for a pickup taken.
constexpr const char* kKind = "buff";
}  // namespace

void ItemPickup::Reflect(rt::TypeBuilder<ItemPickup>& t) {
    t.DestroysObjects()
        .Field("chosenBuff", &ItemPickup::chosenBuff)
        .Field("spritesForBuff", &ItemPickup::spritesForBuff)
        .Field("buffContainer", &ItemPickup::buffContainer);
}

void ItemPickup::Awake() {
    ShowBuff();
}

void ItemPickup::SetChosenBuff(int value) {
    chosenBuff = value;
    ShowBuff();
}

void ItemPickup::ShowBuff() {
    // A walk over the few entries (the last of a key counts): the table's key index would be
    // built again in every life of a reused pickup.
    const rt::Sprite* picture = nullptr;
    for (const auto& entry : spritesForBuff)
        if (entry.Key == chosenBuff) picture = &entry.Value;
    if (!picture) {
        rt::Log::Error("The pickup " + gameObject().Name() + " has no picture for buff " +
                       std::to_string(chosenBuff));
        return;
    }
    if (buffContainer) buffContainer->SetSprite(*picture);
}

void ItemPickup::OnTriggerEnter2D(rt::Collider2D& other) {
    if (other.gameObject().CompareTag(Tags::kRocket)) GiveBuff();
}

BuffItem* ItemPickup::Buff() const {
    const GameManager* run = GameManager::instance();
    if (!run) return nullptr;
    const auto& buffs = run->PossibleBuffs();
    if (chosenBuff < 0 || static_cast<size_t>(chosenBuff) >= buffs.size()) return nullptr;
    return buffs[static_cast<size_t>(chosenBuff)].Get();
}

// A pickup whose buff the run does not have stays where it is, reported, and gives nothing.
void ItemPickup::GiveBuff() {
    BuffItem* buff = Buff();
    if (!buff) {
        rt::Log::Error("The pickup " + gameObject().Name() + " names buff " + std::to_string(chosenBuff) +
                       ", which the run does not have");
        return;
    }
    buff->PickedUp();
    if (GameManager* run = GameManager::instance()) run->Tally().CountDestroyed(kKind);
    if (buff->gameObject().ActiveInHierarchy())
        buff->RestartItem();
    else
        buff->gameObject().SetActive(true);
    // Out of every further contact now, although its removal completes only at the end of the frame.
    if (auto* collider = GetComponent<rt::Collider2D>()) collider->SetEnabled(false);
    rt::Engine::Current().Destroy(&gameObject());
}
