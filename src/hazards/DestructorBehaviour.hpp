#pragma once

#include <string>
#include <vector>

#include "common/Tags.hpp"
#include "runtime/core/Behaviour.hpp"
#include "runtime/core/Color.hpp"
#include "runtime/core/ComponentRegistry.hpp"

// An area that darkens while a hazard that has turned passable is inside it, and makes the hazard
// solid again when it leaves, so that it can be hit once more.
class DestructorBehaviour : public rt::Behaviour {
  public:
    void OnTriggerEnter2D(rt::Collider2D& other) override;
    void OnTriggerExit2D(rt::Collider2D& other) override;

    static void Reflect(rt::TypeBuilder<DestructorBehaviour>& t);

  private:
    bool Watches(const rt::Collider2D& other) const;
    void Tint(rt::Color color);

    rt::Color darkerShade = rt::Color::White();
    std::vector<std::string> triggerObs{Tags::kMeteor, Tags::kSatellite, Tags::kUfo, Tags::kJelly};
};
