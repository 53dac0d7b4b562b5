#pragma once

#include <string>

#include "runtime/core/Behaviour.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/GameObject.hpp"
#include "runtime/core/Ref.hpp"
#include "runtime/ui/RectTransform.hpp"
#include "runtime/ui/Text.hpp"

// An on/off switch of the settings panel for one of the device's settings (`setting`: a name of
// DeviceSettings, "vibration" or "screenShake"). A button wires its click to Flip; whenever the
// switch is shown it shows the setting as it stands: `onShown` visible when on, the `knob` at the
// right end when on and the left when off, `stateText` saying ON or OFF.
class SettingSwitch : public rt::Behaviour {
  public:
    static void Reflect(rt::TypeBuilder<SettingSwitch>& t);

    void OnEnable() override;
    void Flip();
    bool IsOn() const;

  private:
    void Show(bool on);
    void CheckSetting(rt::LoadContext& ctx, const std::string& path) const;

    std::string setting;
    rt::Ref<rt::GameObject> onShown;
    rt::Ref<rt::RectTransform> knob;
    rt::Ref<rt::Text> stateText;
};
