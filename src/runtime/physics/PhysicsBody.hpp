#pragma once

#include <optional>
#include <vector>

#include "runtime/core/Vec2.hpp"
#include "runtime/physics/Rigidbody2D.hpp"

class b2Body;

namespace rt {

class Collider2D;
class PhysicsWorld;
class Transform;

// The Box2D body behind a Rigidbody2D, or behind a collider with no Rigidbody2D above it (a
// static body standing where its object is).
//
// Box2D makes no contact between two non-dynamic bodies, yet the game needs them (a kinematic
// weight hitting a path-driven UFO, a tweened laser touching the dragged rocket). So every Box2D
// body here is dynamic. A body that is driven in a step - kinematic, static, moved through its
// transform, or given a MovePosition - is made immovable for that step: a very large mass while
// it is driven, no gravity, and its own motion put back exactly after the step. Contacts between
// two driven bodies are reported but get no response.
class PhysicsBody {
  public:
    PhysicsBody(PhysicsWorld& world, Transform& transform, Rigidbody2D* owner);
    // A body made closed, to be opened when its owner is first enabled.
    struct MadeClosed {};
    PhysicsBody(PhysicsWorld& world, Transform& transform, Rigidbody2D* owner, MadeClosed);
    ~PhysicsBody();
    // Close takes the body out of the world (its colliders lose it) and Open puts it back as a
    // body made afresh, so that a component disabled and enabled again reuses the one it has.
    void Close();
    void Open();
    bool IsOpen() const { return body_ != nullptr; }
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    Rigidbody2D* Owner() const { return owner_; }
    Transform& GetTransform() const { return transform_; }
    b2Body& Box2D() const { return *body_; }
    RigidbodyType2D Type() const;
    bool DrivenThisStep() const { return driven_; }

    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    void MovePosition(Vec2 position) { pendingMove_ = position; }
    void AddForce(Vec2 force, ForceMode2D mode);
    void SetSimulated(bool simulated);
    void TypeChanged();

    void ReserveColliders(size_t count) { colliders_.reserve(count); }
    void Attach(Collider2D& collider);
    void Detach(Collider2D& collider);
    // The fixtures changed: the mass is worked out again before the next step.
    void ShapesChanged() { massKey_.reset(); }

    // Follows a transform that was moved since the body last saw it.
    void SyncFromTransform();
    // Sets the body up for the step; the world has just brought every body up to its transform.
    void BeforeStep(float dt);
    void AfterStep(float dt);

  private:
    struct MassKey {
        bool driven;
        float mass;
        bool freezeRotation;
        bool operator==(const MassKey&) const = default;
    };
    void ApplyMass(const MassKey& key);
    void WriteToTransform();
    void NoteTransform();

    PhysicsWorld& world_;
    Transform& transform_;
    Rigidbody2D* owner_;
    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_;
    std::optional<MassKey> massKey_;

    // The transform's pose as the body last matched it.
    Vec2 seenPosition_;
    float seenRotation_ = 0.0f;
    bool movedSinceStep_ = false;
    std::optional<Vec2> pendingMove_;

    // The pose at the start of the current step, and the motion of a driven body in it.
    Vec2 stepStart_;
    float stepAngle_ = 0.0f;
    bool driven_ = false;
    Vec2 stepVelocity_;
    Vec2 keptVelocity_;
    float keptAngularVelocity_ = 0.0f;
};

}  // namespace rt
