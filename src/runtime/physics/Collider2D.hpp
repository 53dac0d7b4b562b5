#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/core/Behaviour.hpp"
#include "runtime/core/Component.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/Ref.hpp"
#include "runtime/core/Vec2.hpp"

class b2Fixture;

namespace rt {

class PhysicsBody;
class PhysicsWorld;
class Rigidbody2D;

// One piece of a collider, in its object's own coordinates: a circle, or (with points) a convex
// polygon of at most eight corners.
struct ColliderShape {
    Vec2 centre;
    float radius = 0.0f;
    std::vector<Vec2> points;
};

// The base of the 2D colliders. A collider belongs to the nearest Rigidbody2D on its object or
// above it; without one it is static and stands where its object is. Its shapes follow the
// object's scale and its place below the body. A trigger collider reports trigger contacts and
// lets everything pass; a disabled collider takes part in nothing.
class Collider2D : public Component {
  public:
    ~Collider2D() override;

    int ExecutionOrder() const override { return -10000; }
    void OnEnable() override;
    void OnDisable() override;

    bool IsTrigger() const { return isTrigger; }
    // Switching takes effect at the next physics step: a touching collision ends, and a trigger
    // contact begins (or the other way round).
    void SetIsTrigger(bool trigger);
    Vec2 Offset() const { return offset; }
    void SetOffset(Vec2 value);
    // The Rigidbody2D this collider belongs to, or nullptr for a static collider.
    Rigidbody2D* AttachedRigidbody() const;

    static void Reflect(TypeBuilder<Collider2D>& t);

  protected:
    Collider2D();
    // A copy has the original's settings and no fixtures: they are made when it is enabled.
    // Assigned to, a collider not in the world (disabled) takes the same.
    Collider2D(const Collider2D& other);
    Collider2D& operator=(const Collider2D& other);
    // The pieces of the collider in its object's coordinates, the offset applied, written over
    // `out`: a collider whose size changes in play (a magnet's reach) reuses the list's capacity.
    virtual void Shapes(std::vector<ColliderShape>& out) const = 0;
    // The shapes are built again before the next physics step or query.
    void ShapeChanged() {
        rebuild_ = true;
        shapesKnown_ = false;
        shapeEdited_ = true;
    }

  private:
    // A collider that waits inactive (a shield that comes on with its pick-up) works out its
    // shapes and capacity for its fixtures and its contacts' receivers then, not in the frame it
    // comes into play.
    void OnDeactivated() override;
    // The behaviours of its object, which hear of its contacts, in the object's order: worked out
    // again only after its components have changed, not at every contact.
    const std::vector<Ref<Behaviour>>& ContactReceivers();

    friend class PhysicsWorld;
    friend class PhysicsBody;
    friend class Rigidbody2D;
    // Where the collider's object sits in its body's frame, worked out from local values only so
    // that it stays exactly the same while nothing below the body moves.
    struct Frame {
        Vec2 position;
        float rotation = 0.0f;
        Vec2 scale;
        bool operator==(const Frame&) const = default;
    };
    std::uint64_t Serial() const { return serial_; }
    // Finds its body again (one above it appeared or went away) before the next step.
    void Rehome() { rehome_ = true; }
    Rigidbody2D* FindRigidbody() const;
    void UpdateShapes();
    void AttachTo(PhysicsBody* target);
    void LoseBody();
    Frame FrameInBody() const;
    void CreateFixtures(const Frame& frame);
    void DestroyFixtures();
    // Shapes() as last worked out: it changes only with the collider's settings.
    const std::vector<ColliderShape>& KnownShapes();
    void OpenOwnBody();
    void CloseOwnBody();
    // Off-stage: shapes worked out, capacity for the fixtures, and a closed body of its own if no
    // rigid body above will carry it.
    void Prepare(PhysicsWorld& world);

    bool isTrigger = false;
    Vec2 offset;

    PhysicsWorld* world_ = nullptr;
    std::uint64_t serial_ = 0;
    PhysicsBody* body_ = nullptr;
    std::unique_ptr<PhysicsBody> ownBody_;
    std::unique_ptr<PhysicsBody> closedOwnBody_;  // kept for the next time one is needed
    std::vector<ColliderShape> shapes_;
    std::vector<Ref<Behaviour>> receivers_;
    std::uint32_t receiversVersion_ = 0;
    bool shapesKnown_ = false;
    bool shapeEdited_ = false;  // since assigned: the shapes may not be those of assigned settings
    std::vector<b2Fixture*> fixtures_;
    std::optional<Frame> builtFrame_;
    bool rehome_ = true;
    bool rebuild_ = true;
};

}  // namespace rt
