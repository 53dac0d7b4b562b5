#pragma once

#include "runtime/core/Behaviour.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/Ref.hpp"

class SpaceJelly;

// The area around a space jelly that moves with it and tells it when the rocket comes in range
// and when it leaves again.
class JellyRange : public rt::Behaviour {
  public:
    void OnTriggerEnter2D(rt::Collider2D& other) override;
    void OnTriggerExit2D(rt::Collider2D& other) override;

    static void Reflect(rt::TypeBuilder<JellyRange>& t);

  private:
    rt::Ref<SpaceJelly> jelly;
};
