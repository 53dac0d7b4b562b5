/*
 * Shows and flips one stored setting. The switch keeps no on/off state of its own: showing it and
 * flipping it both ask DeviceSettings again.
 */
#include "screens/SettingSwitch.hpp"

#include "progress/DeviceSettings.hpp"
#include "runtime/core/LoadContext.hpp"

RT_REGISTER_COMPONENT(SettingSwitch);

void SettingSwitch::Reflect(rt::TypeBuilder<SettingSwitch>& t) {
    t.Field("setting", &SettingSwitch::setting)
        .Field("onShown", &SettingSwitch::onShown)
        .Field("knob", &SettingSwitch::knob)
        .Field("stateText", &SettingSwitch::stateText)
        .Method("Flip", &SettingSwitch::Flip)
        .Check(&SettingSwitch::CheckSetting);
}

// The error carries the field's own path, so a misspelt name is reported at the entry that holds
// it.
void SettingSwitch::CheckSetting(rt::LoadContext& ctx, const std::string& path) const {
    if (!DeviceSettings::Known(setting))
        ctx.Error(path + "/setting", "\"" + setting + "\" is no setting: \"vibration\" or \"screenShake\"");
}

void SettingSwitch::OnEnable() {
    Show(IsOn());
}

bool SettingSwitch::IsOn() const {
    return DeviceSettings::Get(setting);
}

void SettingSwitch::Flip() {
    DeviceSettings::Set(setting, !IsOn());
    // Read back after storing, so the switch shows what DeviceSettings now holds.
    Show(IsOn());
}

void SettingSwitch::Show(bool on) {
    if (onShown) onShown->SetActive(on);
    if (knob) {
        // Anchors and pivot share one x, so the knob's own edge lines up with its parent's,
        // whatever its width.
        const float end = on ? 1.0f : 0.0f;
        knob->anchorMin.x = end;
        knob->anchorMax.x = end;
        knob->pivot.x = end;
    }
    if (stateText) stateText->SetText(on ? "ON" : "OFF");
}
