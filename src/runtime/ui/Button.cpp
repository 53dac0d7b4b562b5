/*
 * Runs onClick from a pointer click or the back control, only while interactive; OnBackPressed
 * returns true just when it ran the actions.
 */
#include "runtime/ui/Button.hpp"

namespace rt {

RT_REGISTER_COMPONENT(Button);

void Button::Reflect(TypeBuilder<Button>& t) {
    t.Inherit<Selectable>().Field("onClick", &Button::onClick).Field("pressedByBack", &Button::pressedByBack);
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractive()) onClick.Invoke();
}

bool Button::OnBackPressed() {
    if (!pressedByBack || !IsInteractive()) return false;
    onClick.Invoke();
    return true;
}

}  // namespace rt
