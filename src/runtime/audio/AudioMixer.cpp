/*
 * Passes the mixer's parameters to the running engine's AudioSystem and converts between linear
 * gain and decibels.
 */
#include "runtime/audio/AudioMixer.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/audio/AudioSystem.hpp"
#include "runtime/core/Engine.hpp"

namespace rt {

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    return Engine::Exists() && Engine::Current().GetSystem<AudioSystem>().SetParameter(name, decibels);
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) {
    return Engine::Exists() && Engine::Current().GetSystem<AudioSystem>().GetParameter(name, decibels);
}

float AudioMixer::LinearToDecibels(float linear) {
    // Zero gives minus infinity and a negative gain NaN; WithinRange turns both into the floor.
    return WithinRange(20.0f * std::log10(linear));
}

float AudioMixer::WithinRange(float decibels) {
    if (!(decibels >= kFloorDecibels)) return kFloorDecibels;  // NaN as well
    return std::min(decibels, kCeilingDecibels);
}

float AudioMixer::DecibelsToLinear(float decibels) {
    // The floor does not come back as silence: -80 dB gives 0.0001.
    return std::pow(10.0f, decibels / 20.0f);
}

}  // namespace rt
