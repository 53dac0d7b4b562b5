/*
 * On each enable, reads three mixer parameters in decibels and sets the matching sliders to the
 * linear gain, the reverse of the conversion in MasterVolume.
 */
#include "audio/UpdateVolumeSliders.hpp"

#include "runtime/audio/AudioMixer.hpp"

RT_REGISTER_COMPONENT(UpdateVolumeSliders);

void UpdateVolumeSliders::Reflect(rt::TypeBuilder<UpdateVolumeSliders>& t) {
    t.Field("masterSlider", &UpdateVolumeSliders::masterSlider)
        .Field("effectsSlider", &UpdateVolumeSliders::effectsSlider)
        .Field("musicSlider", &UpdateVolumeSliders::musicSlider);
}

void UpdateVolumeSliders::OnEnable() {
    ShowParameter(masterSlider.Get(), "Master");
    ShowParameter(effectsSlider.Get(), "Effects");
    ShowParameter(musicSlider.Get(), "Music");
}

// A null slider or a parameter that GetFloat cannot read leaves the slider as it was; a reading of
// -6 dB sets it to about 0.5.
void UpdateVolumeSliders::ShowParameter(rt::Slider* slider, std::string_view parameter) {
    float decibels = 0.0f;
    if (slider && rt::AudioMixer::GetFloat(parameter, decibels))
        slider->SetValue(rt::AudioMixer::DecibelsToLinear(decibels));
}
