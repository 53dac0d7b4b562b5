#include "pickups/Collect.hpp"

#include "common/Tags.hpp"
#include "run/GameManager.hpp"
#include "run/RocketBehaviour.hpp"
#include "runtime/audio/AudioSource.hpp"
#include "runtime/core/Engine.hpp"
#include "runtime/physics/Collision2D.hpp"

RT_REGISTER_COMPONENT(Collect);

void Collect::Reflect(rt::TypeBuilder<Collect>& t) {
    t.DestroysObjects();
}

namespace {
// Taken canisters count as destroyed objects of this kind in the run's summary.
constexpr const char* kKind = "canister";
}  // namespace

void Collect::OnCollisionEnter2D(const rt::Collision2D& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag(Tags::kRocket)) return;
    rt::Transform* group = transform().Parent();
    if (!GameManager::instance()) return;
    GameManager& manager = *GameManager::instance();
    const float room = GameManager::StartFuel - manager.CurrentFuel();
    if (collectedFuel > room)
        manager.SetCurrentFuel(GameManager::StartFuel);
    else
        manager.SetCurrentFuel(manager.CurrentFuel() + collectedFuel);
    manager.Tally().CountDestroyed(kKind);
    if (auto* rocket = collision.gameObject->GetComponent<RocketBehaviour>())
        if (rt::AudioSource* shard = rocket->ShardSound()) shard->Play();
    // Removal completes at the end of the frame, so this canister still counts among the children.
    if (group && group->ChildCount() == 1) rt::Engine::Current().Destroy(&group->gameObject());
    rt::Engine::Current().Destroy(&gameObject());
}
