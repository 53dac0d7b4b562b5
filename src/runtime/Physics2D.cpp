/*
 * Passes point queries to the current engine's physics world, and finds nothing when there is
 * none.
 */
#include "runtime/Physics2D.hpp"

#include "runtime/Engine.hpp"
#include "runtime/PhysicsWorld.hpp"

namespace rt {

Collider2D* Physics2D::OverlapPoint(Vec2 point, unsigned layerMask) {
    PhysicsWorld* world = Engine::Current().FindSystem<PhysicsWorld>();
    return world ? world->OverlapPoint(point, layerMask) : nullptr;
}

}  // namespace rt
