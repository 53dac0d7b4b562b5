/*
 * Finds the object under a screen position by turning it into a world point and asking physics for
 * a collider there, limited to the layers in the camera's event mask.
 */
#include "runtime/WorldRaycaster.hpp"

#include "runtime/Camera.hpp"
#include "runtime/Collider2D.hpp"
#include "runtime/Physics2D.hpp"

namespace rt {

GameObject* WorldRaycaster::Raycast(Vec2 screenPixels) {
    const Camera* camera = Camera::Main();
    if (!camera) return nullptr;
    Collider2D* hit = Physics2D::OverlapPoint(camera->ScreenToWorldPoint(screenPixels), camera->EventMask());
    return hit ? &hit->gameObject() : nullptr;
}

}  // namespace rt
