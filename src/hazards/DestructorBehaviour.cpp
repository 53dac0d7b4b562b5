/*
 * Tints its own sprite when a collider with a watched tag enters; when one leaves, restores white
 * and turns that collider from a trigger back into a solid one. Both handlers share the same tag
 * test, so other objects change nothing.
 */
#include "hazards/DestructorBehaviour.hpp"

#include <algorithm>

#include "runtime/core/GameObject.hpp"
#include "runtime/physics/Collider2D.hpp"
#include "runtime/render/SpriteRenderer.hpp"

RT_REGISTER_COMPONENT(DestructorBehaviour);

void DestructorBehaviour::Reflect(rt::TypeBuilder<DestructorBehaviour>& t) {
    t.Field("darkerShade", &DestructorBehaviour::darkerShade);
}

void DestructorBehaviour::OnTriggerEnter2D(rt::Collider2D& other) {
    if (Watches(other)) Tint(darkerShade);
}

void DestructorBehaviour::OnTriggerExit2D(rt::Collider2D& other) {
    if (!Watches(other)) return;
    Tint(rt::Color::White());
    // Undoes the switch to a trigger that too slow a weight makes on a meteor or jelly.
    other.SetIsTrigger(false);
}

bool DestructorBehaviour::Watches(const rt::Collider2D& other) const {
    return std::ranges::find(triggerObs, other.gameObject().Tag()) != triggerObs.end();
}

// The picture may sit on a child: the weight's ball is drawn below its body.
void DestructorBehaviour::Tint(rt::Color color) {
    if (auto* sprite = gameObject().GetComponentInChildren<rt::SpriteRenderer>()) sprite->SetColor(color);
}
