#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <utility>

#include "runtime/core/Component.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/Vec2.hpp"

namespace rt {

class PhysicsBody;
class PhysicsWorld;
class Transform;

// Dynamic bodies are moved by the simulation; kinematic bodies move only by their own velocity
// or MovePosition and are never pushed; static bodies stay where their object is.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// Force acts over the next physics step; Impulse changes the velocity at once (impulse / mass).
enum class ForceMode2D { Force, Impulse };

template <>
struct EnumNames<RigidbodyType2D> {
    static constexpr std::array<std::pair<std::string_view, RigidbodyType2D>, 3> names = {{
        {"Dynamic", RigidbodyType2D::Dynamic},
        {"Kinematic", RigidbodyType2D::Kinematic},
        {"Static", RigidbodyType2D::Static},
    }};
};

// A 2D rigid body on its object. Colliders on the object and on its children (down to the next
// body) belong to it. The body follows its transform: moving the object moves the body, which is
// then not pushed by others in the next physics step; after each step the simulated position and
// rotation are written back to the transform. Velocities are in world units (degrees for the
// angular one) per second.
class Rigidbody2D : public Component {
  public:
    Rigidbody2D();
    ~Rigidbody2D() override;
    // A copy has the original's settings and motion, and no body: one is made when it is
    // enabled. Assigned to, a body not in the world (disabled) takes the same.
    Rigidbody2D(const Rigidbody2D& other);
    Rigidbody2D& operator=(const Rigidbody2D& other);

    int ExecutionOrder() const override { return -10000; }
    void OnEnable() override;
    void OnDisable() override;

    Vec2 Position() const;
    // Places the body at once (a teleport), with its object.
    void SetPosition(Vec2 position);
    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // The body reaches the point during the next physics step, moving through the space between
    // (touching what lies there) with the velocity that implies; its own velocity is kept.
    void MovePosition(Vec2 position);
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);

    RigidbodyType2D BodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    // A body out of the simulation does not move and takes part in no contact or query.
    bool Simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    float gravityScale = 1.0f;
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool freezeRotation = false;

    static void Reflect(TypeBuilder<Rigidbody2D>& t);

  private:
    friend class PhysicsBody;
    friend class Collider2D;
    friend class PhysicsWorld;
    // Off-stage: a closed body made with capacity for the colliders of its tree.
    void Prepare(PhysicsWorld& world);
    // Colliders on the object and below it belong to the nearest body above them.
    static void RehomeColliders(Transform& t);

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    // Kept while the object is inactive, so the body resumes with them.
    Vec2 velocity_;
    float angularVelocity_ = 0.0f;
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<PhysicsBody> body_;
    // The body, closed, while the component is disabled: enabled again, it opens it.
    std::unique_ptr<PhysicsBody> closedBody_;
};

}  // namespace rt
