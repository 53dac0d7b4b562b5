#include "runtime/physics/PhysicsWorld.hpp"

#include <box2d/box2d.h>

#include <algorithm>

#include "runtime/core/Behaviour.hpp"
#include "runtime/core/GameObject.hpp"
#include "runtime/core/ReserveAtLeast.hpp"
#include "runtime/core/Time.hpp"
#include "runtime/physics/Collider2D.hpp"
#include "runtime/physics/Collision2D.hpp"
#include "runtime/physics/PhysicsBody.hpp"
#include "runtime/physics/Rigidbody2D.hpp"

namespace rt {
namespace {

const b2Vec2 kGravity{0.0f, -9.81f};

// Capacity reserved with the world for touching pairs and the reports of a step: the busiest run touches
// a dozen pairs at once, well inside it. More is still handled, and the capacity grown for it is kept.
constexpr std::size_t kContactsKept = 64;
constexpr std::size_t kReportsKept = 2 * kContactsKept;

PhysicsBody& BodyOf(b2Fixture& f) {
    return *reinterpret_cast<PhysicsBody*>(f.GetBody()->GetUserData().pointer);
}

Collider2D& ColliderOf(b2Fixture& f) {
    return *reinterpret_cast<Collider2D*>(f.GetUserData().pointer);
}

// Two static colliders never touch anything that matters: they are not paired at all.
class StaticPairFilter : public b2ContactFilter {
  public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return BodyOf(*a).Type() != RigidbodyType2D::Static || BodyOf(*b).Type() != RigidbodyType2D::Static;
    }
};

// Two driven bodies pass through each other: their contact is reported, but nothing pushes.
// Both would be put back after the step anyway; without this, the huge impulses between two
// heavy bodies would reach a dynamic body touching either of them within the same step.
class DrivenPairListener : public b2ContactListener {
  public:
    void PreSolve(b2Contact* contact, const b2Manifold*) override {
        if (BodyOf(*contact->GetFixtureA()).DrivenThisStep() &&
            BodyOf(*contact->GetFixtureB()).DrivenThisStep())
            contact->SetEnabled(false);
    }
};

// Still part of the world: on, its object active and not on its way out, its body simulated.
bool TakesPart(const Collider2D& c) {
    if (!c.IsActiveAndEnabled()) return false;
    for (const Transform* t = &c.transform(); t; t = t->Parent())
        if (t->gameObject().IsDestroyRequested()) return false;
    const Rigidbody2D* rb = c.AttachedRigidbody();
    return !rb || rb->Simulated();
}

Vec2 VelocityOf(const Collider2D& c) {
    const Rigidbody2D* rb = c.AttachedRigidbody();
    return rb ? rb->Velocity() : Vec2{};
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(kGravity)),
      filter_(std::make_unique<StaticPairFilter>()),
      listener_(std::make_unique<DrivenPairListener>()) {
    world_->SetContactFilter(filter_.get());
    world_->SetContactListener(listener_.get());
    // Sleeping bodies would stop reporting stays; nothing here needs to tunnel-proof its bodies.
    world_->SetAllowSleeping(false);
    world_->SetContinuousPhysics(false);
    KeepRoomForContacts();
}

void PhysicsWorld::KeepRoomForContacts() {
    spareContacts_.reserve(kContactsKept);
    for (std::uint64_t i = 0; i < kContactsKept; ++i)
        spareContacts_.push_back(contacts_.extract(contacts_.try_emplace({i, i}).first));
    pending_.reserve(kReportsKept);
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::PrepareOffstage(GameObject& root) {
    PrepareTree(root);
    // Every copy made ready may be in play at once: the world's lists have the capacity for them all.
    ReserveAtLeast(colliders_, colliders_.size() + offstageColliders_);
    ReserveAtLeast(bodies_, bodies_.size() + offstageBodies_);
}

void PhysicsWorld::PrepareTree(GameObject& object) {
    object.ForEachComponent<Collider2D>([&](Collider2D& c) {
        c.Prepare(*this);
        // Its own body, when no rigid body above carries it.
        ++offstageColliders_;
        ++offstageBodies_;
    });
    if (auto* body = object.GetComponent<Rigidbody2D>()) {
        body->Prepare(*this);
        ++offstageBodies_;
    }
    for (Transform* child : object.transform().Children())
        PrepareTree(child->gameObject());
}

void PhysicsWorld::Remove(PhysicsBody& body) {
    std::erase(bodies_, &body);
}

void PhysicsWorld::Remove(Collider2D& collider) {
    std::erase(colliders_, &collider);
}

void PhysicsWorld::Synchronise() {
    for (Collider2D* c : colliders_)
        c->UpdateShapes();
    for (PhysicsBody* b : bodies_)
        b->SyncFromTransform();
}

void PhysicsWorld::FixedStep() {
    const float dt = Time::FixedDeltaTime();
    Synchronise();
    for (PhysicsBody* b : bodies_)
        b->BeforeStep(dt);
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    for (PhysicsBody* b : bodies_)
        b->AfterStep(dt);
    CollectContacts();
    Deliver();
}

void PhysicsWorld::CollectContacts() {
    ++step_;
    for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching()) continue;
        Collider2D* first = &ColliderOf(*c->GetFixtureA());
        Collider2D* second = &ColliderOf(*c->GetFixtureB());
        if (first->Serial() > second->Serial()) std::swap(first, second);
        const bool trigger = first->IsTrigger() || second->IsTrigger();
        auto [it, fresh] = TrackContact({first->Serial(), second->Serial()});
        Contact& contact = it->second;
        if (fresh) {
            contact = {first, second, trigger, step_};
            Report(Phase::Enter, trigger, *first, *second);
            continue;
        }
        if (contact.seenAtStep == step_) continue;  // another piece of the same two colliders
        contact.seenAtStep = step_;
        if (contact.trigger == trigger) {
            Report(Phase::Stay, trigger, *first, *second);
            continue;
        }
        // A collider switched between solid and trigger while touching.
        ReportEnd(contact);
        contact.trigger = trigger;
        contact.told = false;
        Report(Phase::Enter, trigger, *first, *second);
    }
    for (auto it = contacts_.begin(); it != contacts_.end();) {
        if (it->second.seenAtStep == step_) {
            ++it;
            continue;
        }
        ReportEnd(it->second);
        it = ForgetContact(it);
    }
}

std::pair<PhysicsWorld::ContactMap::iterator, bool> PhysicsWorld::TrackContact(const PairKey& pair) {
    if (auto it = contacts_.find(pair); it != contacts_.end()) return {it, false};
    if (spareContacts_.empty()) return contacts_.try_emplace(pair);
    ContactMap::node_type node = std::move(spareContacts_.back());
    spareContacts_.pop_back();
    node.key() = pair;
    node.mapped() = {};
    return {contacts_.insert(std::move(node)).position, true};
}

PhysicsWorld::ContactMap::iterator PhysicsWorld::ForgetContact(ContactMap::iterator it) {
    const auto next = std::next(it);
    spareContacts_.push_back(contacts_.extract(it));
    return next;
}

void PhysicsWorld::EndContactsOf(const Collider2D& collider) {
    for (auto it = contacts_.begin(); it != contacts_.end();) {
        Contact& contact = it->second;
        if (contact.first != &collider && contact.second != &collider) {
            ++it;
            continue;
        }
        ReportEnd(contact);
        it = ForgetContact(it);
    }
}

void PhysicsWorld::Report(Phase phase, bool trigger, Collider2D& first, Collider2D& second) {
    pending_.push_back({phase, trigger, &first, &second, {first.Serial(), second.Serial()}});
}

// A contact whose beginning was never told (a party went away before it was its turn) ends unheard.
void PhysicsWorld::ReportEnd(const Contact& contact) {
    if (!contact.told) return;
    Report(Phase::Exit, contact.trigger, *contact.first, *contact.second);
}

void PhysicsWorld::Deliver() {
    // A handler may end more contacts (switching a collider off); those ends join the queue. Both
    // sides hear of a contact's beginning or stay, or neither: one that involves a collider gone
    // away since the step is dropped, while the report under way still reaches its second side.
    for (size_t i = 0; i < pending_.size(); ++i) {
        const ContactEvent event = std::move(pending_[i]);
        if (event.phase != Phase::Exit) {
            if (!event.first || !event.second || !TakesPart(*event.first) || !TakesPart(*event.second))
                continue;
            if (event.phase == Phase::Enter) NoteTold(event);
        }
        DeliverTo(event, event.first, event.second);
        DeliverTo(event, event.second, event.first);
    }
    pending_.clear();
}

void PhysicsWorld::NoteTold(const ContactEvent& event) {
    if (auto it = contacts_.find(event.pair); it != contacts_.end()) it->second.told = true;
}

void PhysicsWorld::DeliverTo(const ContactEvent& event, const Ref<Collider2D>& self,
                             const Ref<Collider2D>& other) {
    if (!self || !other || !self->gameObject().ActiveInHierarchy()) return;
    const std::vector<Ref<Behaviour>>& receivers = self->ContactReceivers();
    const size_t count = receivers.size();
    if (count == 0) return;
    const Collision2D collision{other.Get(), self.Get(), other->AttachedRigidbody(), &other->gameObject(),
                                VelocityOf(*other) - VelocityOf(*self)};
    // As in the usual component model, disabled behaviours hear of contacts too: those of the
    // object as the report began. A handler that adds one changes the object's version, and the
    // list is worked out again at the collider's next report, never under this walk.
    for (size_t i = 0; i < count; ++i) {
        if (!self || !other) return;
        const Ref<Behaviour>& receiver = receivers[i];
        if (!receiver) continue;
        Behaviour& b = *receiver;
        switch (event.phase) {
            case Phase::Enter:
                event.trigger ? b.OnTriggerEnter2D(*other) : b.OnCollisionEnter2D(collision);
                break;
            case Phase::Stay:
                event.trigger ? b.OnTriggerStay2D(*other) : b.OnCollisionStay2D(collision);
                break;
            case Phase::Exit:
                event.trigger ? b.OnTriggerExit2D(*other) : b.OnCollisionExit2D(collision);
                break;
        }
    }
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 point, unsigned layerMask) {
    Synchronise();
    struct Query : b2QueryCallback {
        b2Vec2 point;
        unsigned mask;
        Collider2D* best = nullptr;
        float bestZ = 0.0f;
        bool ReportFixture(b2Fixture* fixture) override {
            Collider2D& c = ColliderOf(*fixture);
            const int layer = c.gameObject().Layer();
            if (layer < 0 || layer > 31 || !((mask >> layer) & 1u) || !fixture->TestPoint(point)) return true;
            const float z = c.transform().Position().z;
            if (!best || z < bestZ || (z == bestZ && c.Serial() < best->Serial())) {
                best = &c;
                bestZ = z;
            }
            return true;
        }
    } query;
    query.point = {point.x, point.y};
    query.mask = layerMask;
    b2AABB box;
    box.lowerBound = query.point - b2Vec2{b2_linearSlop, b2_linearSlop};
    box.upperBound = query.point + b2Vec2{b2_linearSlop, b2_linearSlop};
    world_->QueryAABB(&query, box);
    return query.best;
}

}  // namespace rt
