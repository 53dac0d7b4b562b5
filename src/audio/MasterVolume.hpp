#pragma once

#include "runtime/core/Behaviour.hpp"
#include "runtime/core/ComponentRegistry.hpp"

// Turns the settings panel's volume sliders into the mixer's parameters. A slider value is a
// linear gain (1 is full volume) and the mixer takes decibels: 20 x log10(value). The sliders'
// lower bound is kept above 0, where the decibels would be minus infinity.
class MasterVolume : public rt::Behaviour {
  public:
    static void Reflect(rt::TypeBuilder<MasterVolume>& t);

    void SetVolumeMaster(float sliderValue);
    void SetVolumeMusic(float sliderValue);
    void SetVolumeEffects(float sliderValue);
};
