/*
 * Turns a collider's pieces into Box2D fixtures and keeps them on the body that should carry them.
 * Changes to shape, offset or ownership mostly just raise rebuild_ or rehome_;
 * PhysicsWorld::Synchronise then calls UpdateShapes before a step or point query, which picks the
 * body, compares the collider's frame with the one last built, and remakes the fixtures if needed.
 * The body is a Rigidbody2D's, or one the collider owns and keeps closed while unused. World, body
 * and collider hold raw pointers to one another, so OnDisable must undo what OnEnable and
 * UpdateShapes set up.
 */
#include "runtime/physics/Collider2D.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "runtime/core/Engine.hpp"
#include "runtime/core/Transform.hpp"
#include "runtime/physics/PhysicsBody.hpp"
#include "runtime/physics/PhysicsWorld.hpp"
#include "runtime/physics/Rigidbody2D.hpp"

namespace rt {
namespace {

constexpr float kFriction = 0.4f;

Vec2 Rotate(Vec2 v, float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Box2D turns a polygon it cannot use into a 2x2 box; such a piece is left out instead.
// Shapes beyond this size in metres would overflow Box2D's bounding boxes.
constexpr float kLargestExtent = 1.0e6f;

bool Bounded(float v) {
    return std::isfinite(v) && std::abs(v) <= kLargestExtent;
}

// Refuses corners that Box2D would weld together and outlines with almost no area. With the usual
// slop of 0.005 the weld distance is 0.0025, so a square of side 0.003 passes that test, but its
// doubled area of 0.000018 is below the limit and it is left out.
bool UsablePolygon(const b2Vec2* points, size_t count) {
    if (count < 3 || count > b2_maxPolygonVertices) return false;
    for (size_t i = 0; i < count; ++i)
        if (!Bounded(points[i].x) || !Bounded(points[i].y)) return false;
    const float weld = 0.5f * b2_linearSlop;
    for (size_t i = 0; i < count; ++i)
        for (size_t j = i + 1; j < count; ++j)
            if (b2DistanceSquared(points[i], points[j]) < weld * weld) return false;
    float doubleArea = 0.0f;
    for (size_t i = 0; i < count; ++i)
        doubleArea += b2Cross(points[i], points[(i + 1) % count]);
    // The sign depends only on the winding, which a negative scale flips, so either direction is
    // accepted.
    return std::abs(doubleArea) > 2.0e-5f;
}

// Where a transform sits in the frame of a transform above it.
void RelativePose(const Transform& t, const Transform& top, Vec2& position, float& rotation) {
    const Transform* parent = t.Parent();
    if (&t == &top || !parent) {
        position = {};
        rotation = 0.0f;
        return;
    }
    RelativePose(*parent, top, position, rotation);
    const Vec3 parentScale = parent->LossyScale();
    const Vec3 local = t.LocalPosition();
    // Uses the rotation gathered above this transform, so it must come before the transform's own
    // is added. With a parent at position (2, 0), rotation 90 and scale 2, a local (1, 0) becomes
    // (2, 0), turns to (0, 2) and lands at (2, 2).
    position += Rotate({local.x * parentScale.x, local.y * parentScale.y}, rotation);
    rotation += t.LocalRotation();
}

}  // namespace

Collider2D::Collider2D() = default;
Collider2D::~Collider2D() = default;

Collider2D::Collider2D(const Collider2D& other) : Component(other) {
    *this = other;
}

Collider2D& Collider2D::operator=(const Collider2D& other) {
    Component::operator=(other);
    isTrigger = other.isTrigger;
    offset = other.offset;
    // A new collider to the world: it is numbered again when enabled.
    serial_ = 0;
    if (shapeEdited_) shapesKnown_ = false;
    shapeEdited_ = false;
    builtFrame_.reset();
    rehome_ = true;
    rebuild_ = true;
    return *this;
}

void Collider2D::Reflect(TypeBuilder<Collider2D>& t) {
    t.Field("isTrigger", &Collider2D::isTrigger).Field("offset", &Collider2D::offset);
}

void Collider2D::OnEnable() {
    world_ = &Engine::Current().GetSystem<PhysicsWorld>();
    // The serial survives disabling and enabling; the world uses it to order and key contact
    // pairs.
    if (serial_ == 0) serial_ = world_->NextSerial();
    world_->Add(*this);
    rehome_ = true;
    receivers_.reserve(gameObject().Components().size());
}

void Collider2D::OnDisable() {
    // Queues exits for the contacts already told to the behaviours; they go out in the delivery
    // under way or after the next step.
    world_->EndContactsOf(*this);
    AttachTo(nullptr);
    CloseOwnBody();
    world_->Remove(*this);
}

// Fixtures are switched in place, so a touching pair stays tracked and CollectContacts can report
// the exit of the old kind and the entry of the new.
void Collider2D::SetIsTrigger(bool trigger) {
    isTrigger = trigger;
    for (b2Fixture* f : fixtures_)
        f->SetSensor(trigger);
}

void Collider2D::SetOffset(Vec2 value) {
    offset = value;
    ShapeChanged();
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    // While rehome_ is set the attached body may be out of date, so the hierarchy is searched
    // instead.
    if (body_ && !rehome_) return body_->Owner();
    return FindRigidbody();
}

Rigidbody2D* Collider2D::FindRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->Parent())
        if (auto* rb = t->gameObject().GetComponent<Rigidbody2D>(); rb && rb->body_) return rb;
    return nullptr;
}

void Collider2D::UpdateShapes() {
    if (rehome_) {
        rehome_ = false;
        Rigidbody2D* rb = FindRigidbody();
        PhysicsBody* target = rb ? rb->body_.get() : nullptr;
        if (!target) {
            OpenOwnBody();
            target = ownBody_.get();
        }
        AttachTo(target);
        // Must follow AttachTo: closing a body that still lists this collider would call LoseBody
        // and raise rehome_ again.
        if (target != ownBody_.get()) CloseOwnBody();
    }
    const Frame frame = FrameInBody();
    // An empty builtFrame_ equals no frame, so a newly attached collider is always built.
    if (!rebuild_ && builtFrame_ == frame) return;
    DestroyFixtures();
    CreateFixtures(frame);
}

void Collider2D::Prepare(PhysicsWorld& world) {
    fixtures_.reserve(KnownShapes().size());
    if (ownBody_ || closedOwnBody_ || gameObject().GetComponentInParent<Rigidbody2D>()) return;
    closedOwnBody_ = std::make_unique<PhysicsBody>(world, transform(), nullptr, PhysicsBody::MadeClosed{});
    closedOwnBody_->ReserveColliders(1);
}

void Collider2D::OnDeactivated() {
    fixtures_.reserve(KnownShapes().size());
    receivers_.reserve(gameObject().Components().size());
}

const std::vector<Ref<Behaviour>>& Collider2D::ContactReceivers() {
    const GameObject& object = gameObject();
    if (receiversVersion_ != object.ComponentsVersion()) {
        object.GetComponents<Behaviour>(receivers_);
        receiversVersion_ = object.ComponentsVersion();
    }
    return receivers_;
}

void Collider2D::OpenOwnBody() {
    if (ownBody_) return;
    if (closedOwnBody_) {
        ownBody_ = std::move(closedOwnBody_);
        ownBody_->Open();
    } else {
        ownBody_ = std::make_unique<PhysicsBody>(*world_, transform(), nullptr);
    }
}

void Collider2D::CloseOwnBody() {
    if (!ownBody_) return;
    ownBody_->Close();
    // The body moves between the two pointers, so at most one of them is set.
    closedOwnBody_ = std::move(ownBody_);
}

const std::vector<ColliderShape>& Collider2D::KnownShapes() {
    if (!shapesKnown_) {
        Shapes(shapes_);
        shapesKnown_ = true;
    }
    return shapes_;
}

void Collider2D::AttachTo(PhysicsBody* target) {
    if (target == body_) return;
    // Needs the old body_, which owns the fixtures, so it runs before the pointer changes.
    DestroyFixtures();
    if (body_) body_->Detach(*this);
    body_ = target;
    if (body_) body_->Attach(*this);
}

void Collider2D::LoseBody() {
    // Detaching also takes the collider off the body's list, which is what ends the loop in
    // PhysicsBody::Close.
    AttachTo(nullptr);
    rehome_ = true;
}

Collider2D::Frame Collider2D::FrameInBody() const {
    Frame frame;
    RelativePose(transform(), body_->GetTransform(), frame.position, frame.rotation);
    // Box2D bodies have no scale, so the full world scale, the body's own included, goes into the
    // corners.
    const Vec3 scale = transform().LossyScale();
    frame.scale = {scale.x, scale.y};
    return frame;
}

void Collider2D::CreateFixtures(const Frame& frame) {
    const auto toBody = [&](Vec2 p) {
        const Vec2 q = Rotate({p.x * frame.scale.x, p.y * frame.scale.y}, frame.rotation) + frame.position;
        return b2Vec2{q.x, q.y};
    };
    b2FixtureDef def;
    // Only spreads the mass over the shapes; PhysicsBody::ApplyMass scales the result to the
    // body's mass.
    def.density = 1.0f;
    def.friction = kFriction;
    def.isSensor = isTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    for (const ColliderShape& piece : KnownShapes()) {
        if (piece.points.empty()) {
            b2CircleShape circle;
            circle.m_p = toBody(piece.centre);
            // A circle cannot become an ellipse: radius 0.5 under scale (2, -3) gives 1.5.
            circle.m_radius = piece.radius * std::max(std::abs(frame.scale.x), std::abs(frame.scale.y));
            // Written as a negation so that a NaN radius is refused too.
            if (!(circle.m_radius > 0) || !Bounded(circle.m_radius) || !Bounded(circle.m_p.x) ||
                !Bounded(circle.m_p.y))
                continue;
            def.shape = &circle;
            // CreateFixture clones the shape, so a local one will do.
            fixtures_.push_back(body_->Box2D().CreateFixture(&def));
            continue;
        }
        // Box2D's polygons have a few corners at most: more cannot be used.
        if (piece.points.size() > b2_maxPolygonVertices) continue;
        std::array<b2Vec2, b2_maxPolygonVertices> corners;
        for (size_t i = 0; i < piece.points.size(); ++i)
            corners[i] = toBody(piece.points[i]);
        if (!UsablePolygon(corners.data(), piece.points.size())) continue;
        b2PolygonShape polygon;
        polygon.Set(corners.data(), static_cast<int32>(piece.points.size()));
        def.shape = &polygon;
        fixtures_.push_back(body_->Box2D().CreateFixture(&def));
    }
    // Recorded even when every piece was left out, so an unusable collider is not tried again
    // until something changes.
    builtFrame_ = frame;
    rebuild_ = false;
    body_->ShapesChanged();
}

void Collider2D::DestroyFixtures() {
    if (!body_) return;
    for (b2Fixture* f : fixtures_)
        body_->Box2D().DestroyFixture(f);
    fixtures_.clear();
    builtFrame_.reset();
    body_->ShapesChanged();
}

}  // namespace rt
