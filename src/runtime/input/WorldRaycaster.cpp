/*
 * Turns a screen pixel into a world point through the main camera and asks Physics2D for the
 * collider there; without a main camera nothing is hit.
 */
#include "runtime/input/WorldRaycaster.hpp"

#include "runtime/physics/Collider2D.hpp"
#include "runtime/physics/Physics2D.hpp"
#include "runtime/render/Camera.hpp"

namespace rt {

GameObject* WorldRaycaster::Raycast(Vec2 screenPixels) {
    const Camera* camera = Camera::Main();
    if (!camera) return nullptr;
    Collider2D* hit = Physics2D::OverlapPoint(camera->ScreenToWorldPoint(screenPixels), camera->EventMask());
    return hit ? &hit->gameObject() : nullptr;
}

}  // namespace rt
