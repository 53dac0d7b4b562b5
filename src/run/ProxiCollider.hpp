/*
 * Collision callbacks set a flag that other code can read or overwrite, beside an id and the
 * object's own collider.
 */
#pragma once

#include "runtime/core/Behaviour.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/Ref.hpp"

namespace rt {
class Collider2D;
}  // namespace rt

// Keeps a flag up while its object touches something, for whoever asks.
class ProxiCollider : public rt::Behaviour {
  public:
    void Awake() override;
    void OnCollisionEnter2D(const rt::Collision2D&) override { collided = true; }
    void OnCollisionExit2D(const rt::Collision2D&) override { collided = false; }

    rt::Collider2D* ProxiColl() const { return proxiColl.Get(); }
    int ColliderID() const { return colliderID; }
    void SetColliderID(int id) { colliderID = id; }
    bool Collided() const { return collided; }
    // After a caller lowers the flag, continued contact does not raise it again, since only the
    // enter callback sets it.
    void SetCollided(bool value) { collided = value; }

    static void Reflect(rt::TypeBuilder<ProxiCollider>& t);

  private:
    rt::Ref<rt::Collider2D> proxiColl;
    int colliderID = 0;
    bool collided = false;
};
