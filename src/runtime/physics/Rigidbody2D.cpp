/*
 * Keeps a body's settings and motion and passes changes on to a PhysicsBody while the component is
 * enabled. That object sits in body_ while enabled and in closedBody_ while disabled or prepared
 * ahead, so with a null body_ the velocity setters only store and the getters answer from the
 * stored values. OnDisable saves the velocities before the switch.
 */
#include "runtime/physics/Rigidbody2D.hpp"

#include "runtime/core/Engine.hpp"
#include "runtime/core/Transform.hpp"
#include "runtime/physics/Collider2D.hpp"
#include "runtime/physics/PhysicsBody.hpp"
#include "runtime/physics/PhysicsWorld.hpp"

namespace rt {

RT_REGISTER_COMPONENT(Rigidbody2D);

void Rigidbody2D::Reflect(TypeBuilder<Rigidbody2D>& t) {
    t.Field("bodyType", &Rigidbody2D::bodyType_)
        .Field("simulated", &Rigidbody2D::simulated_)
        .Field("gravityScale", &Rigidbody2D::gravityScale)
        .Field("mass", &Rigidbody2D::mass)
        .Field("drag", &Rigidbody2D::drag)
        .Field("angularDrag", &Rigidbody2D::angularDrag)
        .Field("freezeRotation", &Rigidbody2D::freezeRotation);
}

Rigidbody2D::Rigidbody2D() = default;
Rigidbody2D::~Rigidbody2D() = default;

Rigidbody2D::Rigidbody2D(const Rigidbody2D& other) : Component(other) {
    *this = other;
}

// The body pointers and world_ are left alone: two components must not own one PhysicsBody, and an
// open body is not told of the new values.
Rigidbody2D& Rigidbody2D::operator=(const Rigidbody2D& other) {
    Component::operator=(other);
    gravityScale = other.gravityScale;
    mass = other.mass;
    drag = other.drag;
    angularDrag = other.angularDrag;
    freezeRotation = other.freezeRotation;
    bodyType_ = other.bodyType_;
    simulated_ = other.simulated_;
    velocity_ = other.velocity_;
    angularVelocity_ = other.angularVelocity_;
    return *this;
}

// Walks the whole tree, past children with a Rigidbody2D of their own.
void Rigidbody2D::RehomeColliders(Transform& t) {
    t.gameObject().ForEachComponent<Collider2D>([](Collider2D& c) { c.Rehome(); });
    for (Transform* child : t.Children())
        RehomeColliders(*child);
}

namespace {
// The colliders on an object and below it, active or not: all may join its body some time.
size_t CollidersIn(const Transform& t) {
    size_t colliders = 0;
    t.gameObject().ForEachComponent<Collider2D>([&](Collider2D&) { ++colliders; });
    for (const Transform* child : t.Children())
        colliders += CollidersIn(*child);
    return colliders;
}
}  // namespace

void Rigidbody2D::Prepare(PhysicsWorld& world) {
    // A second call, or one on an enabled component, keeps the body there is.
    if (body_ || closedBody_) return;
    closedBody_ = std::make_unique<PhysicsBody>(world, transform(), this, PhysicsBody::MadeClosed{});
    // Colliders under nested bodies count too, so the room may exceed the need: one collider here
    // and two on each of two children reserve five.
    closedBody_->ReserveColliders(CollidersIn(transform()));
}

void Rigidbody2D::OnEnable() {
    world_ = &Engine::Current().GetSystem<PhysicsWorld>();
    if (closedBody_) {
        body_ = std::move(closedBody_);
        body_->Open();
    } else {
        body_ = std::make_unique<PhysicsBody>(*world_, transform(), this);
        body_->ReserveColliders(CollidersIn(transform()));
    }
    RehomeColliders(transform());
}

void Rigidbody2D::OnDisable() {
    // Read while body_ is still set; after the move below it is null and Velocity() answers from
    // these.
    velocity_ = body_->Velocity();
    angularVelocity_ = body_->AngularVelocity();
    // Its colliders find another body (or stand alone) if they stay enabled.
    body_->Close();
    closedBody_ = std::move(body_);
}

Vec2 Rigidbody2D::Position() const {
    return transform().Position().xy();
}

void Rigidbody2D::SetPosition(Vec2 position) {
    // The simulation is flat, so the object keeps its own z.
    transform().SetPosition({position.x, position.y, transform().Position().z});
    if (body_) body_->SyncFromTransform();
}

Vec2 Rigidbody2D::Velocity() const {
    return body_ ? body_->Velocity() : velocity_;
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    if (bodyType_ == RigidbodyType2D::Static) return;
    velocity_ = velocity;
    if (body_) body_->SetVelocity(velocity);
}

float Rigidbody2D::AngularVelocity() const {
    return body_ ? body_->AngularVelocity() : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (bodyType_ == RigidbodyType2D::Static) return;
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond);
}

void Rigidbody2D::MovePosition(Vec2 position) {
    // With no body the request is dropped, not kept for later; AddForce does the same.
    if (body_) body_->MovePosition(position);
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (body_) body_->AddForce(force, mode);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == bodyType_) return;
    bodyType_ = type;
    if (type == RigidbodyType2D::Static) {
        // SetVelocity refuses a static body, so the stored motion is cleared here: a body turned
        // Static and then Dynamic while disabled starts at rest.
        velocity_ = {};
        angularVelocity_ = 0.0f;
    }
    if (body_) body_->TypeChanged();
}

void Rigidbody2D::SetSimulated(bool simulated) {
    if (simulated == simulated_) return;
    simulated_ = simulated;
    if (body_) body_->SetSimulated(simulated);
}

}  // namespace rt
