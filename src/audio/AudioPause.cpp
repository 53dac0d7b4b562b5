/*
 * Pauses or resumes the given sounds one by one in their order, passing over null entries.
 */
#include "audio/AudioPause.hpp"

void AudioPause::Apply(bool pause, std::initializer_list<rt::AudioSource*> sounds) {
    for (rt::AudioSource* sound : sounds)
        ApplyTo(pause, sound);
}

void AudioPause::ApplyTo(bool pause, rt::AudioSource* sound) {
    if (!sound) return;
    if (pause)
        sound->Pause();
    else
        sound->UnPause();
}
