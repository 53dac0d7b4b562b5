#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "runtime/core/EngineSystem.hpp"
#include "runtime/core/Ref.hpp"
#include "runtime/core/Vec2.hpp"

class b2World;
class b2ContactFilter;
class b2ContactListener;

namespace rt {

class Behaviour;
class Collider2D;
class PhysicsBody;

// The Box2D world and the contact reports. Each fixed step: shapes and bodies catch up with
// their transforms, Box2D steps, bodies write back, and then - never from inside Box2D - the
// contacts are compared with the step before and reported to the behaviours on both colliders'
// objects: enter when a contact begins, stay at every later step while it lasts, exit when it
// ends. A collider that goes away (disabled, its object deactivated or destroyed, its body out
// of the simulation) ends its contacts at once; those ends are reported after the reports under
// way, or after the next step, to the parties that are still there and had heard of the contact.
// From the moment it goes away, no report of that step's contacts reaches or names it: a hazard
// that burst at its first contact is not hit again by a second one queued in the same step.
class PhysicsWorld : public EngineSystem {
  public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    PhysicsWorld();
    ~PhysicsWorld() override;

    void FixedStep() override;
    // Shapes worked out and bodies made, closed, with capacity for their colliders and fixtures.
    void PrepareOffstage(GameObject& root) override;

    b2World& Box2D() { return *world_; }
    // The collider under a world point on the layers of the mask (bit n for layer n); of several,
    // the one nearest the camera (lowest z), then the one enabled first.
    Collider2D* OverlapPoint(Vec2 point, unsigned layerMask);
    // Shapes and bodies catch up with their transforms.
    void Synchronise();

    std::uint64_t NextSerial() { return ++serial_; }
    void Add(PhysicsBody& body) { bodies_.push_back(&body); }
    void Remove(PhysicsBody& body);
    void Add(Collider2D& collider) { colliders_.push_back(&collider); }
    void Remove(Collider2D& collider);
    void EndContactsOf(const Collider2D& collider);

  private:
    enum class Phase { Enter, Stay, Exit };
    void PrepareTree(GameObject& object);
    // A touching pair. Both colliders are alive: a collider ends its contacts when it goes away.
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;
    struct Contact {
        Collider2D* first = nullptr;
        Collider2D* second = nullptr;
        bool trigger = false;
        long seenAtStep = 0;
        // The sides have been told that the contact began: only then do they hear of its end.
        bool told = false;
    };
    struct ContactEvent {
        Phase phase;
        bool trigger;
        Ref<Collider2D> first;
        Ref<Collider2D> second;
        PairKey pair;
    };

    // Keyed by the colliders' serials, so reports come in the same order in every run.
    using ContactMap = std::map<PairKey, Contact>;

    // Entries for touching pairs and capacity for a step's reports, made ahead so that a step allocates
    // nothing.
    void KeepRoomForContacts();
    void CollectContacts();
    // The entry of a touching pair, and whether it is new.
    std::pair<ContactMap::iterator, bool> TrackContact(const PairKey& pair);
    ContactMap::iterator ForgetContact(ContactMap::iterator it);
    void Report(Phase phase, bool trigger, Collider2D& first, Collider2D& second);
    void ReportEnd(const Contact& contact);
    void Deliver();
    void DeliverTo(const ContactEvent& event, const Ref<Collider2D>& self, const Ref<Collider2D>& other);
    void NoteTold(const ContactEvent& event);

    std::unique_ptr<b2World> world_;
    std::unique_ptr<b2ContactFilter> filter_;
    std::unique_ptr<b2ContactListener> listener_;
    std::vector<PhysicsBody*> bodies_;
    std::vector<Collider2D*> colliders_;
    // Colliders and bodies (at most) of every tree made ready off-stage.
    size_t offstageColliders_ = 0;
    size_t offstageBodies_ = 0;
    ContactMap contacts_;
    // The entries of ended contacts, kept to hold the next ones without allocating.
    std::vector<ContactMap::node_type> spareContacts_;
    std::vector<ContactEvent> pending_;
    long step_ = 0;
    std::uint64_t serial_ = 0;
};

}  // namespace rt
