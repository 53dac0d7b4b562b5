#include "hazards/MeteorBehaviour.hpp"

#include <array>

#include "audio/AudioPause.hpp"
#include "common/ClassWideState.hpp"
#include "common/Tags.hpp"
#include "hazards/GiveMoney.hpp"
#include "progress/PlayerData.hpp"
#include "run/Despwan.hpp"
#include "run/GameManager.hpp"
#include "run/RocketBehaviour.hpp"
#include "run/RunFeedback.hpp"
#include "run/Spawner.hpp"
#include "runtime/core/Engine.hpp"
#include "runtime/core/Random.hpp"
#include "runtime/core/ScratchLists.hpp"
#include "runtime/physics/Collider2D.hpp"
#include "runtime/physics/Collision2D.hpp"
#include "runtime/physics/PolygonCollider2D.hpp"
#include "runtime/physics/Rigidbody2D.hpp"
#include "runtime/render/ParticleBurst.hpp"
#include "runtime/render/SpriteRenderer.hpp"

RT_REGISTER_COMPONENT(MeteorBehaviour);

namespace {
[[maybe_unused]] const bool kResetRegistered =
    ClassWideState::Add([] { MeteorBehaviour::staticMinVelocity = 0.0f; });
}  // namespace

namespace {

// The four diagonals a piece may fly off along, picked by a draw from 0 to 3 in this order.
constexpr std::array<rt::Vec2, 4> kPieceDirections{{{1, 1}, {1, -1}, {-1, 1}, {-1, -1}}};
// Kept from one shatter to the next, and made with the capacity for a shatter of a few pieces, so that
// releasing the pieces allocates nothing, the first time either.
constexpr size_t kRoomForPieces = 16;
rt::ScratchLists<rt::GameObject*> pieceLists(1, kRoomForPieces);

void CountDestroyedObject() {
    if (PlayerData* player = PlayerData::instance()) player->CountDestroyedObject();
}

Spawner* TheSpawner() {
    return GameManager::instance() ? GameManager::instance()->GetSpawner() : nullptr;
}

}  // namespace

void MeteorBehaviour::Reflect(rt::TypeBuilder<MeteorBehaviour>& t) {
    t.DestroysObjects()
        .Field("shatters", &MeteorBehaviour::shatters)
        .Field("destroyParent", &MeteorBehaviour::destroyParent)
        .Field("numOfHitsToDestroy", &MeteorBehaviour::numOfHitsToDestroy)
        .Field("force", &MeteorBehaviour::force)
        .Field("minVelocity", &MeteorBehaviour::minVelocity)
        .Field("shatteredVersion", &MeteorBehaviour::shatteredVersion)
        .Field("particle", &MeteorBehaviour::particle);
}

void MeteorBehaviour::Awake() {
    staticMinVelocity = minVelocity;
    // Copied where no run is (a screen that shows hazards), it has no sounds to hand over.
    if (GameManager* run = GameManager::instance()) {
        run->GameOverEvent.Add(this, &MeteorBehaviour::StopSounds);
        AudioPause::Join(run->PauseAllAudioEvent, *this);
    }
}

void MeteorBehaviour::OnCollisionEnter2D(const rt::Collision2D& collision) {
    OnMeteorCollision(collision.collider);
}

void MeteorBehaviour::OnCollisionStay2D(const rt::Collision2D& collision) {
    OnMeteorCollision(collision.collider);
}

void MeteorBehaviour::OnMeteorCollision(rt::Collider2D* collision) {
    if (!collision) {
        StartParticle();
        return;
    }
    const rt::GameObject& other = collision->gameObject();
    if (other.CompareTag(Tags::kShield) || other.CompareTag(Tags::kHeadstartAura)) CountDestroyedObject();
    if (!RocketBehaviour::IsWarpActive()) {
        if (other.CompareTag(Tags::kRocket) || other.CompareTag(Tags::kShield)) {
            if (other.CompareTag(Tags::kShield)) RunFeedback::HazardBroken();
            CountBrokenBy(other);
            StartParticle();
            return;
        }
        if (!other.CompareTag(Tags::kWeight)) return;
        const rt::Rigidbody2D* weight = collision->AttachedRigidbody();
        if (!weight || weight->Velocity().Magnitude() < minVelocity) {
            // Too slow: the meteor turns passable and falls through the weight, with a clink.
            if (auto* own = GetComponent<rt::Collider2D>()) {
                RunFeedback::SlowTouch(*own, *collision);
                own->SetIsTrigger(true);
            }
            return;
        }
    }
    currentNumHits += 1;
    if (currentNumHits < numOfHitsToDestroy) return;
    RunFeedback::HazardBroken();
    CountBrokenBy(other);
    PayOut();
    if (shatters && shatteredVersion) Shatter();
    StartParticle();
}

// The summary counts what the player broke: with the weight, the shield or the headstart aura. A
// piece of a shattered meteor is part of the meteor already counted.
void MeteorBehaviour::CountBrokenBy(const rt::GameObject& other) const {
    if (destroyParent) return;
    if (!other.CompareTag(Tags::kWeight) && !other.CompareTag(Tags::kShield) &&
        !other.CompareTag(Tags::kHeadstartAura))
        return;
    if (GameManager* manager = GameManager::instance()) manager->Tally().CountDestroyed(gameObject().Tag());
}

void MeteorBehaviour::PayOut() {
    if (const GiveMoney* money = GetComponent<GiveMoney>()) money->PayOut();
}

void MeteorBehaviour::Shatter() {
    CountDestroyedObject();
    rt::GameObject& group = shatteredVersion.Instantiate(transform().Position(), transform().Rotation());
    // A satellite's debris is no hazard: it takes no slot of the spawner. A meteor's pieces take
    // one more where the field has room; at a full field they make do with the meteor's.
    if (!IsSatellite()) {
        Spawner* spawner = TheSpawner();
        if (spawner && !spawner->TryHoldSlot())
            if (auto* despawn = group.GetComponent<Despwan>()) despawn->HoldNoSlot();
    }
    spawnedShatteredVersion = true;
    ReleasePieces(group);
}

void MeteorBehaviour::ReleasePieces(rt::GameObject& group) {
    const rt::ScratchLists<rt::GameObject*>::Lease pieces(pieceLists);
    GetChildrenList(group, *pieces);
    for (rt::GameObject* piece : *pieces) {
        const rt::Vec2 direction = kPieceDirections[static_cast<size_t>(rt::Random::Range(0, 4))];
        if (!IsSatellite())
            if (auto* pieceMeteor = piece->GetComponent<MeteorBehaviour>())
                pieceMeteor->SetDestroySound(DestroySound());
        if (auto* body = piece->GetComponent<rt::Rigidbody2D>())
            body->AddForce(direction * static_cast<float>(force), rt::ForceMode2D::Impulse);
    }
}

void MeteorBehaviour::StartParticle() {
    if (particle) {
        rt::GameObject& burst = particle.Instantiate(transform().Position(), transform().Rotation());
        if (auto* effect = burst.GetComponentInChildren<rt::ParticleBurst>()) effect->Play();
    }
    if (rt::AudioSource* sound = DestroySound()) sound->Play();
    // Several contacts can reach the meteor within one physics step; from here on it takes part in
    // none, although its removal completes only at the end of the frame.
    if (auto* sprite = GetComponent<rt::SpriteRenderer>()) sprite->SetEnabled(false);
    if (auto* body = GetComponent<rt::Rigidbody2D>()) body->SetSimulated(false);
    if (auto* collider = GetComponent<rt::PolygonCollider2D>()) collider->SetEnabled(false);
    rt::Engine::Current().Destroy(&gameObject());
}

void MeteorBehaviour::GetChildrenList(rt::GameObject& parent, std::vector<rt::GameObject*>& children) {
    children.clear();
    for (rt::Transform* child : parent.transform().Children())
        children.push_back(&child->gameObject());
}

void MeteorBehaviour::OnDestroy() {
    CountOffFromSpawner();
    if (!GameManager::instance()) return;
    if (GameManager* run = GameManager::instance()) {
        run->GameOverEvent.Remove(this, &MeteorBehaviour::StopSounds);
        AudioPause::Leave(run->PauseAllAudioEvent, *this);
    }
}

void MeteorBehaviour::CountOffFromSpawner() const {
    Spawner* spawner = TheSpawner();
    rt::Transform* parent = transform().Parent();
    if (destroyParent && parent && parent->ChildCount() == 1) {
        // The last piece of a group takes the group with it; the group's own despawn behaviour
        // then frees the shatter's extra slot.
        if (spawner) spawner->SetCurrentAmountNormalObjects(spawner->CurrentAmountNormalObjects() - 1);
        rt::Engine::Current().Destroy(&parent->gameObject());
    }
    if (!destroyParent && !spawnedShatteredVersion && spawner)
        spawner->SetCurrentAmountNormalObjects(spawner->CurrentAmountNormalObjects() - 1);
}

bool MeteorBehaviour::IsSatellite() const {
    return gameObject().CompareTag(Tags::kSatellite);
}

void MeteorBehaviour::StopSounds() {
    if (rt::AudioSource* sound = DestroySound()) sound->Stop();
}

void MeteorBehaviour::PauseSounds(bool pause) {
    AudioPause::Apply(pause, {DestroySound()});
}
