#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "runtime/core/FieldCodec.hpp"

namespace rt {

// The mixer group a source plays through; each has its own volume parameter.
enum class AudioGroup { Music, Effects };

template <>
struct EnumNames<AudioGroup> {
    static constexpr std::array<std::pair<std::string_view, AudioGroup>, 2> names{
        {{"Music", AudioGroup::Music}, {"Effects", AudioGroup::Effects}}};
};

// The game's one mixer. Its exposed parameters "Master", "Music" and "Effects" are volumes in
// decibels, 0 dB at the start of the engine's life, kept within [-80 dB, +20 dB]: a slider at 0
// would ask for minus infinity, which no save file can hold. A source's gain is
// 10^((Master + its group) / 20) times its own volume, at most 1. The values belong to the
// running engine: without one there is no mixer, and every call answers false.
class AudioMixer {
  public:
    static constexpr float kFloorDecibels = -80.0f;
    static constexpr float kCeilingDecibels = 20.0f;

    // False for an unknown name; a change reaches the playing sounds at once. A value beyond the
    // range is stored at its nearest end, one that is no number at the floor.
    static bool SetFloat(std::string_view name, float decibels);
    // False for an unknown name, leaving `decibels` as it was.
    static bool GetFloat(std::string_view name, float& decibels);

    // A slider's linear gain as decibels (1 -> 0 dB, 0.5 -> -6.02 dB, 0 -> the floor), and back.
    static float LinearToDecibels(float linear);
    static float DecibelsToLinear(float decibels);
    static float WithinRange(float decibels);
};

}  // namespace rt
