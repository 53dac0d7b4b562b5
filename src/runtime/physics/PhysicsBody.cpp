#include "runtime/physics/PhysicsBody.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/core/Transform.hpp"
#include "runtime/physics/Collider2D.hpp"
#include "runtime/physics/PhysicsWorld.hpp"

namespace rt {
namespace {

constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;
// Heavy enough that nothing in the game moves a driven body noticeably during a step; the little
// it does move is put back after the step.
constexpr float kDrivenMass = 1.0e6f;
constexpr float kLeastMass = 1.0e-4f;

// Box2D asserts on values its bounding boxes cannot hold. Whatever the data or a runaway force
// asks for, it is handed finite values within a world far larger than the play field.
constexpr float kLargestValue = 1.0e6f;
float Bounded(float v) {
    return std::isfinite(v) ? std::clamp(v, -kLargestValue, kLargestValue) : 0.0f;
}

b2Vec2 ToBox2D(Vec2 v) {
    return {Bounded(v.x), Bounded(v.y)};
}
Vec2 FromBox2D(const b2Vec2& v) {
    return {v.x, v.y};
}

}  // namespace

PhysicsBody::PhysicsBody(PhysicsWorld& world, Transform& transform, Rigidbody2D* owner)
    : world_(world), transform_(transform), owner_(owner) {
    Open();
}

PhysicsBody::PhysicsBody(PhysicsWorld& world, Transform& transform, Rigidbody2D* owner, MadeClosed)
    : world_(world), transform_(transform), owner_(owner) {}

PhysicsBody::~PhysicsBody() {
    Close();
}

void PhysicsBody::Open() {
    massKey_.reset();
    movedSinceStep_ = false;
    pendingMove_.reset();
    stepStart_ = {};
    stepAngle_ = 0.0f;
    driven_ = false;
    stepVelocity_ = {};
    keptVelocity_ = {};
    keptAngularVelocity_ = 0.0f;
    NoteTransform();
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = ToBox2D(seenPosition_);
    def.angle = seenRotation_ / kDegreesPerRadian;
    def.allowSleep = false;
    def.enabled = !owner_ || owner_->Simulated();
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    if (Type() != RigidbodyType2D::Static) {
        def.linearVelocity = ToBox2D(owner_->velocity_);
        def.angularVelocity = owner_->angularVelocity_ / kDegreesPerRadian;
    }
    body_ = world_.Box2D().CreateBody(&def);
    world_.Add(*this);
}

void PhysicsBody::Close() {
    if (!body_) return;
    while (!colliders_.empty())
        colliders_.back()->LoseBody();
    world_.Remove(*this);
    world_.Box2D().DestroyBody(body_);
    body_ = nullptr;
}

RigidbodyType2D PhysicsBody::Type() const {
    return owner_ ? owner_->BodyType() : RigidbodyType2D::Static;
}

Vec2 PhysicsBody::Velocity() const {
    return FromBox2D(body_->GetLinearVelocity());
}

void PhysicsBody::SetVelocity(Vec2 velocity) {
    if (Type() != RigidbodyType2D::Static) body_->SetLinearVelocity(ToBox2D(velocity));
}

float PhysicsBody::AngularVelocity() const {
    return body_->GetAngularVelocity() * kDegreesPerRadian;
}

void PhysicsBody::SetAngularVelocity(float degreesPerSecond) {
    if (Type() != RigidbodyType2D::Static) body_->SetAngularVelocity(degreesPerSecond / kDegreesPerRadian);
}

void PhysicsBody::AddForce(Vec2 force, ForceMode2D mode) {
    if (Type() != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Force) {
        body_->ApplyForceToCenter(ToBox2D(force), true);
        return;
    }
    // An impulse acts at once, so the body's own mass must be in place already.
    ApplyMass({false, owner_->mass, owner_->freezeRotation});
    body_->ApplyLinearImpulseToCenter(ToBox2D(force), true);
}

void PhysicsBody::SetSimulated(bool simulated) {
    if (!simulated)
        for (Collider2D* c : colliders_)
            world_.EndContactsOf(*c);
    body_->SetEnabled(simulated);
}

void PhysicsBody::TypeChanged() {
    // Two static bodies never pair up; a body that becomes static or stops being one is filtered again.
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext())
        f->Refilter();
    if (Type() == RigidbodyType2D::Static) {
        body_->SetLinearVelocity({0, 0});
        body_->SetAngularVelocity(0);
    }
}

void PhysicsBody::Attach(Collider2D& collider) {
    colliders_.push_back(&collider);
    ShapesChanged();
}

void PhysicsBody::Detach(Collider2D& collider) {
    std::erase(colliders_, &collider);
    ShapesChanged();
}

void PhysicsBody::NoteTransform() {
    seenPosition_ = transform_.Position().xy();
    seenRotation_ = transform_.Rotation();
}

void PhysicsBody::SyncFromTransform() {
    const Vec2 position = transform_.Position().xy();
    const float rotation = transform_.Rotation();
    if (position == seenPosition_ && rotation == seenRotation_) return;
    seenPosition_ = position;
    seenRotation_ = rotation;
    body_->SetTransform(ToBox2D(position), rotation / kDegreesPerRadian);
    movedSinceStep_ = true;
}

void PhysicsBody::ApplyMass(const MassKey& key) {
    if (massKey_ == key) return;
    massKey_ = key;
    const bool fixed = !key.driven && key.freezeRotation;
    const float spin = body_->GetAngularVelocity();
    body_->SetFixedRotation(fixed);
    body_->ResetMassData();
    b2MassData data;
    body_->GetMassData(&data);
    const float offCentre = b2Dot(data.center, data.center);
    const float inertiaAboutCentre = data.I - data.mass * offCentre;
    const float mass = key.driven ? kDrivenMass : std::max(key.mass, kLeastMass);
    // The shapes give the spread of the mass (density 1); the authored mass scales it.
    const float inertia = key.driven ? kDrivenMass : inertiaAboutCentre * mass / data.mass;
    data.mass = mass;
    data.I = inertia > 0 ? inertia + mass * offCentre : 0.0f;
    body_->SetMassData(&data);
    if (!fixed) body_->SetAngularVelocity(spin);
}

void PhysicsBody::BeforeStep(float dt) {
    if (!body_->IsEnabled()) {
        pendingMove_.reset();
        return;
    }
    const RigidbodyType2D type = Type();
    driven_ = type != RigidbodyType2D::Dynamic || movedSinceStep_ || pendingMove_;
    movedSinceStep_ = false;
    ApplyMass({driven_, owner_ ? owner_->mass : 0.0f, owner_ && owner_->freezeRotation});
    body_->SetGravityScale(driven_ ? 0.0f : owner_->gravityScale);
    body_->SetLinearDamping(driven_ ? 0.0f : owner_->drag);
    body_->SetAngularDamping(driven_ ? 0.0f : owner_->angularDrag);
    stepStart_ = FromBox2D(body_->GetPosition());
    stepAngle_ = body_->GetAngle();
    if (!driven_) return;
    keptVelocity_ = Velocity();
    keptAngularVelocity_ = body_->GetAngularVelocity();
    stepVelocity_ = pendingMove_ ? (*pendingMove_ - stepStart_) / dt : keptVelocity_;
    body_->SetLinearVelocity(ToBox2D(stepVelocity_));
    body_->SetAngularVelocity(keptAngularVelocity_);
}

void PhysicsBody::AfterStep(float dt) {
    if (!body_->IsEnabled()) return;
    if (driven_) {
        // Whatever pushed it during the step, a driven body ends where its own motion takes it.
        const b2Vec2 end = ToBox2D(pendingMove_ ? *pendingMove_ : stepStart_ + stepVelocity_ * dt);
        const float angle = stepAngle_ + keptAngularVelocity_ * dt;
        if (body_->GetPosition() != end || body_->GetAngle() != angle) body_->SetTransform(end, angle);
        body_->SetLinearVelocity(ToBox2D(keptVelocity_));
        body_->SetAngularVelocity(keptAngularVelocity_);
    }
    pendingMove_.reset();
    WriteToTransform();
}

void PhysicsBody::WriteToTransform() {
    // A body that did not move keeps its transform exactly as authored.
    const Vec2 position = FromBox2D(body_->GetPosition());
    if (position == stepStart_ && body_->GetAngle() == stepAngle_) return;
    transform_.SetPosition({position.x, position.y, transform_.Position().z});
    transform_.SetRotation(body_->GetAngle() * kDegreesPerRadian);
    NoteTransform();
}

}  // namespace rt
