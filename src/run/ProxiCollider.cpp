/*
 * Registers the component with its authored id and caches the object's own collider on waking.
 */
#include "run/ProxiCollider.hpp"

#include "runtime/physics/Collider2D.hpp"

RT_REGISTER_COMPONENT(ProxiCollider);

void ProxiCollider::Reflect(rt::TypeBuilder<ProxiCollider>& t) {
    t.Field("colliderID", &ProxiCollider::colliderID);
}

void ProxiCollider::Awake() {
    proxiColl = GetComponent<rt::Collider2D>();
}
