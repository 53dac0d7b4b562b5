/*
 * Searches canvases, then each canvas's graphics, from last to first, because later ones are drawn
 * on top. The first raycast target holding the point ends the search. Raycast then climbs from
 * that graphic to the object that takes the events, or returns null if nothing was hit.
 */
#include "runtime/ui/UiRaycaster.hpp"

#include "runtime/core/Behaviour.hpp"
#include "runtime/render/Screen.hpp"
#include "runtime/ui/Canvas.hpp"
#include "runtime/ui/Graphic.hpp"
#include "runtime/ui/UiSystem.hpp"

namespace rt {

namespace {
GameObject& Receiver(GameObject& hit) {
    for (Transform* t = &hit.transform(); t; t = t->Parent()) {
        GameObject& o = t->gameObject();
        if (o.GetComponent<Behaviour>()) return o;
        // Tested after Behaviour: a canvas object with a behaviour can still receive, but nothing
        // above it can.
        if (o.GetComponent<Canvas>()) break;
    }
    return hit;
}
}  // namespace

GameObject* UiRaycaster::Raycast(Vec2 p) {
    Graphic* hit = RaycastGraphic(p);
    return hit ? &Receiver(hit->gameObject()) : nullptr;
}

Graphic* UiRaycaster::RaycastGraphic(Vec2 p) {
    // The interface reaches the edges of the screen, beyond the game view.
    if (!PixelRect{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}.Contains(
            p))
        return nullptr;
    const std::vector<Canvas*>& canvases = system_.Canvases();
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        // Emptied for each canvas; the capacity stays for the next one.
        scratch_.clear();
        (*c)->CollectGraphics(scratch_);
        for (auto g = scratch_.rbegin(); g != scratch_.rend(); ++g)
            if ((*g)->raycastTarget && (*g)->IsRaycastHit(p)) return *g;
    }
    return nullptr;
}

}  // namespace rt
