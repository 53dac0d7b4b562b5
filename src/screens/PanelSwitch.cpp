#include "screens/PanelSwitch.hpp"

RT_REGISTER_COMPONENT(PanelSwitch);

void PanelSwitch::Reflect(rt::TypeBuilder<PanelSwitch>& t) {
    t.Field("hide", &PanelSwitch::hide)
        .Field("show", &PanelSwitch::show)
        .Method("Switch", &PanelSwitch::Switch);
}

// Hiding first lets a panel that is both hidden and shown end up shown, and lets a button hide the
// panel it sits on without cutting its own switch short.
void PanelSwitch::Switch() {
    for (const rt::Ref<rt::GameObject>& object : hide)
        if (object) object->SetActive(false);
    for (const rt::Ref<rt::GameObject>& object : show)
        if (object) object->SetActive(true);
}
