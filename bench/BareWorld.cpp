/*
 * Rebuilds a Box2D world from what another one reports through its getters, then advances such a
 * world at the runtime's pace, so that both can be timed on equal bodies. Only world settings,
 * bodies and fixtures are carried over; contacts start empty and are found as the copy steps.
 */
#include "BareWorld.hpp"

#include "runtime/core/Time.hpp"
#include "runtime/physics/PhysicsWorld.hpp"

std::unique_ptr<b2World> CopyOfWorld(const b2World& source) {
    auto world = std::make_unique<b2World>(source.GetGravity());
    world->SetAllowSleeping(source.GetAllowSleeping());
    world->SetContinuousPhysics(source.GetContinuousPhysics());
    // CreateBody puts the newest body at the head of the list, so the copy's list runs in the
    // reverse order of the source's.
    for (const b2Body* body = source.GetBodyList(); body; body = body->GetNext()) {
        b2BodyDef def;
        def.type = body->GetType();
        def.position = body->GetPosition();
        def.angle = body->GetAngle();
        def.linearVelocity = body->GetLinearVelocity();
        def.angularVelocity = body->GetAngularVelocity();
        def.linearDamping = body->GetLinearDamping();
        def.angularDamping = body->GetAngularDamping();
        def.gravityScale = body->GetGravityScale();
        def.fixedRotation = body->IsFixedRotation();
        def.bullet = body->IsBullet();
        def.awake = body->IsAwake();
        def.enabled = body->IsEnabled();
        b2Body* copy = world->CreateBody(&def);
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fixture;
            // CreateFixture clones the shape, so the pointer is only borrowed here and each world
            // owns its own shapes.
            fixture.shape = f->GetShape();
            fixture.density = f->GetDensity();
            fixture.friction = f->GetFriction();
            fixture.restitution = f->GetRestitution();
            fixture.isSensor = f->IsSensor();
            fixture.filter = f->GetFilterData();
            copy->CreateFixture(&fixture);
        }
    }
    return world;
}

void StepBare(b2World& world) {
    world.Step(rt::Time::kFixedDeltaTime, rt::PhysicsWorld::kVelocityIterations,
               rt::PhysicsWorld::kPositionIterations);
}
