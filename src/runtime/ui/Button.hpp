#pragma once

#include "runtime/core/ActionList.hpp"
#include "runtime/ui/Selectable.hpp"

namespace rt {

// A control that runs its onClick actions ("object:Component.Method" in scene data) when it is
// clicked while interactive. One marked `pressedByBack` is also pressed by the platform's back
// control (a screen's back or close button, the run's pause and resume).
class Button : public Selectable {
  public:
    void OnPointerClick(const PointerEventData& e) override;
    bool OnBackPressed() override;

    static void Reflect(TypeBuilder<Button>& t);

    ActionList<> onClick;
    bool pressedByBack = false;
};

}  // namespace rt
