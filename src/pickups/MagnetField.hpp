#pragma once

#include "common/SessionValues.hpp"
#include "pickups/MagnetHolds.hpp"
#include "run/BuffItem.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/Ref.hpp"

namespace rt {
class CircleCollider2D;
class SpriteRenderer;
}  // namespace rt

// The magnet buff: a round trigger field around the rocket that pulls every collectable inside it
// towards the magnet, faster the farther away it is. Once on, it stays on for the rest of the run. A
// collectable it has held for a few seconds without bringing it to the rocket is let go, and falls
// out of the field: nothing stays in the field for ever, holding its place among the spawner's.
class MagnetField : public BuffItem {
  public:
    // Radius of the field in the field object's units, taken by each magnet when it is created:
    // the workshop raises it, the save file keeps it, and the next run's magnet has it.
    static inline int& FieldSize = SessionValues::Current().magnetFieldSize;

    void Awake() override;
    void OnTriggerEnter2D(rt::Collider2D& other) override;
    void OnTriggerStay2D(rt::Collider2D& other) override;
    std::string_view Kind() const override { return "magnet"; }

    static void Reflect(rt::TypeBuilder<MagnetField>& t);

  private:
    void Pull(rt::Collider2D& other);

    int pullSpeed = 0;
    rt::Ref<rt::CircleCollider2D> field;
    // The ring that shows the field's reach; drawn as wide as the field.
    rt::Ref<rt::SpriteRenderer> fieldPicture;
    MagnetHolds holds;
};
