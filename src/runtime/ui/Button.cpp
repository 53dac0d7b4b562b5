#include "runtime/ui/Button.hpp"

namespace rt {

RT_REGISTER_COMPONENT(Button);

void Button::Reflect(TypeBuilder<Button>& t) {
    t.Inherit<Selectable>().Field("onClick", &Button::onClick);
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractive()) onClick.Invoke();
}

}  // namespace rt
