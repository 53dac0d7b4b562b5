#include "pickups/MagnetField.hpp"

#include "common/Tags.hpp"
#include "runtime/core/Time.hpp"
#include "runtime/core/Transform.hpp"
#include "runtime/physics/CircleCollider2D.hpp"
#include "runtime/physics/Rigidbody2D.hpp"
#include "runtime/render/SpriteRenderer.hpp"

RT_REGISTER_COMPONENT(MagnetField);

namespace {
// A collectable let go leaves downwards at about the speed hazards come down at the start of a run.
constexpr float kLetGoFallSpeed = 2.0f;
}  // namespace

void MagnetField::Reflect(rt::TypeBuilder<MagnetField>& t) {
    t.Inherit<BuffItem>()
        .Field("pullSpeed", &MagnetField::pullSpeed)
        .Field("field", &MagnetField::field)
        .Field("fieldPicture", &MagnetField::fieldPicture);
}

void MagnetField::Awake() {
    const float radius = static_cast<float>(FieldSize);
    if (field) field->SetRadius(radius);
    // The picture spans the diameter, so it matches the trigger: a FieldSize of 10 gives 20 by 20.
    if (fieldPicture) fieldPicture->size = {2.0f * radius, 2.0f * radius};
}

void MagnetField::OnTriggerEnter2D(rt::Collider2D& other) {
    Pull(other);
}

void MagnetField::OnTriggerStay2D(rt::Collider2D& other) {
    Pull(other);
}

// The pull grows with the distance, so a collectable is sent towards the magnet and slows down as
// it closes in.
void MagnetField::Pull(rt::Collider2D& other) {
    if (!other.gameObject().CompareTag(Tags::kCollect)) return;
    rt::Rigidbody2D* body = other.AttachedRigidbody();
    if (!body) return;
    switch (holds.Hold(*body, rt::Time::GameTime())) {
        case MagnetHolds::Verdict::Pull:
            break;
        case MagnetHolds::Verdict::LetGoNow:
            body->SetVelocity({0.0f, -kLetGoFallSpeed});
            return;
        case MagnetHolds::Verdict::LetGo:
            return;
    }
    const rt::Vec3 magnet = transform().Position();
    const rt::Vec3 collectable = other.transform().Position();
    const float speed = static_cast<float>(pullSpeed);
    body->SetVelocity({(magnet.x - collectable.x) * speed, (magnet.y - collectable.y) * speed});
}
