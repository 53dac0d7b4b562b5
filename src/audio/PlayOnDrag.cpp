/*
 * Answers a drag by deactivating its own object and then invoking the reflected action list.
 */
#include "audio/PlayOnDrag.hpp"

#include "runtime/core/GameObject.hpp"

RT_REGISTER_COMPONENT(PlayOnDrag);

void PlayOnDrag::Reflect(rt::TypeBuilder<PlayOnDrag>& t) {
    t.Field("onSwipe", &PlayOnDrag::onSwipe);
}

void PlayOnDrag::OnDrag(const rt::PointerEventData&) {
    // Comes before Invoke so that a listener that reactivates this object is not undone.
    gameObject().SetActive(false);
    onSwipe.Invoke();
}
