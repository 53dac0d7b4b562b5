#include "runtime/audio/AudioMixer.hpp"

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
    return 20.0f * std::log10(linear);
}

float AudioMixer::DecibelsToLinear(float decibels) {
    return std::pow(10.0f, decibels / 20.0f);
}

}  // namespace rt
