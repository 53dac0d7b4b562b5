#pragma once

#include <string_view>

#include "runtime/core/Behaviour.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/Ref.hpp"
#include "runtime/ui/Slider.hpp"

// Puts the volume sliders back where the mixer stands whenever their panel is shown, so they
// show what was set before (or loaded from the save file). Each slider is optional.
class UpdateVolumeSliders : public rt::Behaviour {
  public:
    static void Reflect(rt::TypeBuilder<UpdateVolumeSliders>& t);
    void OnEnable() override;

    rt::Ref<rt::Slider> masterSlider;
    rt::Ref<rt::Slider> effectsSlider;
    rt::Ref<rt::Slider> musicSlider;

  private:
    static void ShowParameter(rt::Slider* slider, std::string_view parameter);
};
