/*
 * Hashes the raw floats of each body in the physics world, in list order, into one hex text.
 */
#include "app/PhysicsDigest.hpp"

#include <box2d/box2d.h>

#include "app/Fnv1a.hpp"
#include "runtime/core/Engine.hpp"
#include "runtime/physics/PhysicsWorld.hpp"

std::string PhysicsDigest::Of(const rt::Engine* engine) {
    Fnv1a hash;
    rt::PhysicsWorld* world = engine ? engine->FindSystem<rt::PhysicsWorld>() : nullptr;
    // Nothing has been added yet, so this is also the digest of a world without bodies.
    if (!world) return hash.Hex();
    for (const b2Body* body = world->Box2D().GetBodyList(); body; body = body->GetNext()) {
        const b2Vec2 p = body->GetPosition(), v = body->GetLinearVelocity();
        const float state[] = {p.x, p.y, body->GetAngle(), v.x, v.y, body->GetAngularVelocity()};
        hash.Add({reinterpret_cast<const char*>(state), sizeof state});
    }
    return hash.Hex();
}
