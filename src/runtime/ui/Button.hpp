#pragma once

#include "runtime/core/ActionList.hpp"
#include "runtime/ui/Selectable.hpp"

namespace rt {

// A control that runs its onClick actions ("object:Component.Method" in scene data) when it is
// clicked while interactive.
class Button : public Selectable {
  public:
    void OnPointerClick(const PointerEventData& e) override;

    static void Reflect(TypeBuilder<Button>& t);

    ActionList<> onClick;
};

}  // namespace rt
