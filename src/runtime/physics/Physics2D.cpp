/*
 * Passes point queries on to the engine's PhysicsWorld; if the engine has none, a query finds
 * nothing.
 */
#include "runtime/physics/Physics2D.hpp"

#include "runtime/core/Engine.hpp"
#include "runtime/physics/PhysicsWorld.hpp"

namespace rt {

Collider2D* Physics2D::OverlapPoint(Vec2 point, unsigned layerMask) {
    PhysicsWorld* world = Engine::Current().FindSystem<PhysicsWorld>();
    return world ? world->OverlapPoint(point, layerMask) : nullptr;
}

}  // namespace rt
