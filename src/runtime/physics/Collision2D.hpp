#pragma once

#include "runtime/core/Vec2.hpp"

namespace rt {

class Collider2D;
class GameObject;
class Rigidbody2D;

// What a collision report tells one party about the other.
struct Collision2D {
    Collider2D* collider = nullptr;       // the other party's collider
    Collider2D* otherCollider = nullptr;  // our own collider
    Rigidbody2D* rigidbody = nullptr;     // the other party's body; nullptr for a static collider
    GameObject* gameObject = nullptr;     // the other party's object
    Vec2 relativeVelocity;                // the other party's velocity minus ours
};

}  // namespace rt
