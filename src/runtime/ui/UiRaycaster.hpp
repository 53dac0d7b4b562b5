#pragma once

#include <vector>

#include "runtime/input/PointerRaycaster.hpp"

namespace rt {

class Graphic;
class UiSystem;

// Finds the topmost user-interface element under a screen point that takes rays: the last one
// drawn among those whose shape holds the point. Pointer events for it go to the control it
// belongs to: the nearest object from the element up that has behaviours, so that pressing a
// button's icon presses the button and dragging a slider's handle drags the slider. An element
// with no such object above it takes the events itself; either way it hides what lies behind.
class UiRaycaster : public PointerRaycaster {
  public:
    static constexpr int kPriority = 100;

    explicit UiRaycaster(const UiSystem& system) : system_(system) { scratch_.reserve(kGraphicsRoom); }
    int Priority() const override { return kPriority; }
    // The object that receives the pointer events for the element hit.
    GameObject* Raycast(Vec2 screenPixels) override;

  private:
    // The graphics of a canvas, gathered at each raycast, fit a large interface (many hundreds)
    // from the start: the first tap on a panel richer than those tapped before does not grow it.
    static constexpr std::size_t kGraphicsRoom = 1024;

    Graphic* RaycastGraphic(Vec2 screenPixels);
    const UiSystem& system_;
    std::vector<Graphic*> scratch_;
};

}  // namespace rt
