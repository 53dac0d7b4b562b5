/*
 * Three slider handlers, bound by name through reflection, each convert a linear gain to decibels
 * and write it straight to one mixer parameter, keeping no value of their own.
 */
#include "audio/MasterVolume.hpp"

#include "runtime/audio/AudioMixer.hpp"

RT_REGISTER_COMPONENT(MasterVolume);

void MasterVolume::Reflect(rt::TypeBuilder<MasterVolume>& t) {
    t.Method("SetVolumeMaster", &MasterVolume::SetVolumeMaster)
        .Method("SetVolumeMusic", &MasterVolume::SetVolumeMusic)
        .Method("SetVolumeEffects", &MasterVolume::SetVolumeEffects);
}

// With the logarithmic scale, 1 gives 0 dB and 0.5 about -6 dB, so each halving takes off the same
// amount.
void MasterVolume::SetVolumeMaster(float sliderValue) {
    rt::AudioMixer::SetFloat("Master", rt::AudioMixer::LinearToDecibels(sliderValue));
}

void MasterVolume::SetVolumeMusic(float sliderValue) {
    rt::AudioMixer::SetFloat("Music", rt::AudioMixer::LinearToDecibels(sliderValue));
}

void MasterVolume::SetVolumeEffects(float sliderValue) {
    rt::AudioMixer::SetFloat("Effects", rt::AudioMixer::LinearToDecibels(sliderValue));
}
