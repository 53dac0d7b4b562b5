#pragma once

#include <vector>

#include "runtime/core/Behaviour.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/GameObject.hpp"
#include "runtime/core/Ref.hpp"

// Moves between the panels and pages of a screen: Switch hides the `hide` objects, then shows the
// `show` objects. A button wires its click to it ("Button:PanelSwitch.Switch").
class PanelSwitch : public rt::Behaviour {
  public:
    static void Reflect(rt::TypeBuilder<PanelSwitch>& t);

    void Switch();

  private:
    std::vector<rt::Ref<rt::GameObject>> hide;
    std::vector<rt::Ref<rt::GameObject>> show;
};
