/*
 * Keeps the graphic's tint in step with the control's state: the methods that change the
 * interactable or pressed flag then call ApplyTint, which looks the graphic up afresh. A direct
 * write to a colour field shows only at the next such call.
 */
#include "runtime/ui/Selectable.hpp"

namespace rt {

void Selectable::Reflect(TypeBuilder<Selectable>& t) {
    t.Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor);
}

Graphic* Selectable::Target() const {
    return targetGraphic ? targetGraphic.Get() : GetComponent<Graphic>();
}

void Selectable::ApplyTint() {
    Graphic* target = Target();
    if (!target) return;
    if (!interactable)
        target->SetTint(disabledColor);
    else
        target->SetTint(pressed_ ? pressedColor : normalColor);
}

void Selectable::OnEnable() {
    ApplyTint();
}

void Selectable::OnDisable() {
    // Otherwise a control switched off in mid-press would still look pressed when it comes back.
    pressed_ = false;
    ApplyTint();
}

void Selectable::SetInteractable(bool value) {
    interactable = value;
    if (!interactable) pressed_ = false;
    ApplyTint();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractive()) return;
    pressed_ = true;
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

}  // namespace rt
