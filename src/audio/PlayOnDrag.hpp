#pragma once

#include "runtime/core/ActionList.hpp"
#include "runtime/core/Behaviour.hpp"
#include "runtime/core/ComponentRegistry.hpp"

// A surface that reacts to being dragged once: it hides itself and raises onSwipe, whose
// listeners are wired in the scene. Hidden, it receives no more pointer events, so it fires
// again only after it has been shown again.
class PlayOnDrag : public rt::Behaviour {
  public:
    static void Reflect(rt::TypeBuilder<PlayOnDrag>& t);
    void OnDrag(const rt::PointerEventData& eventData) override;

    rt::ActionList<> onSwipe;
};
