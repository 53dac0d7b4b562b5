#include "hazards/UFO.hpp"

#include <array>

#include "audio/AudioPause.hpp"
#include "common/Tags.hpp"
#include "hazards/MeteorBehaviour.hpp"
#include "progress/PlayerData.hpp"
#include "run/GameManager.hpp"
#include "run/RocketBehaviour.hpp"
#include "run/RunFeedback.hpp"
#include "run/Spawner.hpp"
#include "runtime/core/Engine.hpp"
#include "runtime/core/Log.hpp"
#include "runtime/core/Random.hpp"
#include "runtime/core/ScratchLists.hpp"
#include "runtime/physics/Collider2D.hpp"
#include "runtime/physics/Collision2D.hpp"
#include "runtime/physics/Rigidbody2D.hpp"
#include "runtime/render/ParticleBurst.hpp"
#include "runtime/render/SpriteRenderer.hpp"
#include "runtime/tween/Tween.hpp"

RT_REGISTER_COMPONENT(UFO);

namespace {

constexpr const char* kDestroyedMessage = "Puff";
constexpr const char* kKind = "ufo";
// A way point is taken when its draw from [0, 1] comes out above this.
constexpr float kTakeChance = 0.5f;
// Kept from one saucer to the next, and made with the capacity for a path of a few way points and
// a shatter of a few pieces: a path drawn and the pieces released allocate nothing.
constexpr size_t kRoomForPath = 16;
constexpr size_t kRoomForPieces = 16;
rt::ScratchLists<rt::Vec2> pathLists(1, kRoomForPath);
rt::ScratchLists<rt::Vec3> pointLists(1, kRoomForPath);
rt::ScratchLists<rt::GameObject*> pieceLists(1, kRoomForPieces);

// The four diagonals a piece may fly off along, picked by a draw from 0 to 3 in this order.
constexpr std::array<rt::Vec2, 4> kPieceDirections{{{1, 1}, {1, -1}, {-1, 1}, {-1, -1}}};

}  // namespace

void UFO::OnSpawned(Spawner& spawner) {
    SetEndPoints(&spawner.EndPointsUFO());
    SetWayPoints(&spawner.WayPointsUFO());
}

void UFO::Reflect(rt::TypeBuilder<UFO>& t) {
    t.DestroysObjects()
        .Field("timeTillBottom", &UFO::timeTillBottom)
        .Field("shatteredUFO", &UFO::shatteredUFO)
        .Field("force", &UFO::force)
        .Field("particle", &UFO::particle);
}

void UFO::Awake() {
    tempo.TakeTravelTime(timeTillBottom);
    movementSound = GetComponent<rt::AudioSource>();
    if (GameManager* manager = GameManager::instance()) {
        manager->GameOverEvent.Add(this, &UFO::StopSounds);
        AudioPause::Join(manager->PauseAllAudioEvent, *this);
    }
}

void UFO::Start() {
    StartPathMovement();
}

void UFO::OnDestroy() {
    moveTween.Kill();
    if (GameManager* manager = GameManager::instance()) {
        manager->GameOverEvent.Remove(this, &UFO::StopSounds);
        AudioPause::Leave(manager->PauseAllAudioEvent, *this);
    }
}

void UFO::StartPathMovement() {
    if (movementSound) movementSound->Play();
    const rt::ScratchLists<rt::Vec2>::Lease path(pathLists);
    ReturnPathPoints(*path);
    auto* body = GetComponent<rt::Rigidbody2D>();
    // A saucer with nowhere to fly (no body, or no points authored) leaves at once.
    if (path->empty() || !body) {
        DestroyUFO(false);
        return;
    }
    const rt::ScratchLists<rt::Vec3>::Lease points(pointLists);
    for (rt::Vec2 p : *path)
        points->push_back({p.x, p.y, 0.0f});
    // Kept alive at its end, so that DestroyUFO always finds it and is the only one to end it.
    moveTween = rt::Tween::Path(*body, *points, timeTillBottom)
                    .SetEase(rt::Ease::Linear)
                    .SetAutoKill(false)
                    .OnComplete([this] { DestroyUFO(false); });
}

void UFO::ReturnPathPoints(std::vector<rt::Vec2>& path) const {
    path.clear();
    if (wayPoints)
        for (const auto& point : *wayPoints) {
            const float r = rt::Random::Range(0.0f, 1.0f);
            if (!point || !(r > kTakeChance)) continue;
            const rt::Vec2 p = point->transform().Position().xy();
            if (path.empty() || p.y <= path.back().y) path.push_back(p);
        }
    if (endPoints && !endPoints->empty()) {
        const int count = static_cast<int>(endPoints->size());
        const auto& end = (*endPoints)[static_cast<size_t>(rt::Random::Range(0, count - 1))];
        if (end) path.push_back(end->transform().Position().xy());
    }
}

void UFO::OnCollisionEnter2D(const rt::Collision2D& collision) {
    CollisionHappening(collision);
}

void UFO::OnCollisionStay2D(const rt::Collision2D& collision) {
    CollisionHappening(collision);
}

void UFO::CollisionHappening(const rt::Collision2D& collision) {
    if (destroyed || !collision.gameObject) return;
    const rt::GameObject& other = *collision.gameObject;
    if (other.CompareTag(Tags::kWeight) || other.CompareTag(Tags::kShield) ||
        other.CompareTag(Tags::kHeadstartAura)) {
        if (other.CompareTag(Tags::kWeight) && !RocketBehaviour::IsWarpActive()) {
            const rt::Rigidbody2D* weight = collision.rigidbody;
            if (!weight || weight->Velocity().Magnitude() < MeteorBehaviour::staticMinVelocity) {
                // Too slow: the saucer turns passable and flies on through the weight, with a clink.
                if (auto* own = GetComponent<rt::Collider2D>()) {
                    RunFeedback::SlowTouch(*own, *collision.collider);
                    own->SetIsTrigger(true);
                }
                return;
            }
        }
        RunFeedback::HazardBroken();
        if (PlayerData* player = PlayerData::instance()) player->CountDestroyedObject();
        if (GameManager* manager = GameManager::instance()) manager->Tally().CountDestroyed(kKind);
        DestroyUFO(true);
    } else if (other.CompareTag(Tags::kRocket)) {
        DestroyUFO(false);
    }
}

void UFO::DestroyUFO(bool spawnShatter) {
    // Several contacts can reach the saucer within one physics step; it goes only once.
    if (destroyed) return;
    destroyed = true;
    rt::Log::Info(kDestroyedMessage);
    if (Spawner* spawner = GameManager::instance() ? GameManager::instance()->GetSpawner() : nullptr)
        spawner->SetCurrentAmountOpponents(spawner->CurrentAmountOpponents() - 1);
    if (particle) {
        rt::GameObject& burst = particle.Instantiate(transform().Position(), transform().Rotation());
        if (auto* effect = burst.GetComponentInChildren<rt::ParticleBurst>()) effect->Play();
    }
    if (spawnShatter) ReleasePieces();
    if (moveTween.IsAlive()) moveTween.Kill();
    if (rt::AudioSource* sound = DestroySound()) sound->Play();
    if (movementSound) movementSound->Stop();
    LeaveContacts();
    rt::Engine::Current().Destroy(&gameObject());
}

void UFO::ReleasePieces() {
    if (!shatteredUFO) return;
    rt::GameObject& group = shatteredUFO.Instantiate(transform().Position(), transform().Rotation());
    const rt::ScratchLists<rt::GameObject*>::Lease pieces(pieceLists);
    MeteorBehaviour::GetChildrenList(group, *pieces);
    for (rt::GameObject* piece : *pieces) {
        const rt::Vec2 direction = kPieceDirections[static_cast<size_t>(rt::Random::Range(0, 4))];
        if (auto* body = piece->GetComponent<rt::Rigidbody2D>())
            body->AddForce(direction * force, rt::ForceMode2D::Impulse);
        // Each piece leaves the field on its own; the group would stay behind, empty, for good.
        piece->transform().SetParent(nullptr);
    }
    rt::Engine::Current().Destroy(&group);
}

// The removal completes at the end of the frame; until then the saucer is out of sight and of
// every contact.
void UFO::LeaveContacts() {
    if (auto* sprite = GetComponent<rt::SpriteRenderer>()) sprite->SetEnabled(false);
    if (auto* body = GetComponent<rt::Rigidbody2D>()) body->SetSimulated(false);
}

void UFO::StopSounds() {
    if (rt::AudioSource* sound = DestroySound()) sound->Stop();
    if (movementSound) movementSound->Stop();
}

void UFO::PauseSounds(bool pause) {
    AudioPause::Apply(pause, {DestroySound(), movementSound.Get()});
}
