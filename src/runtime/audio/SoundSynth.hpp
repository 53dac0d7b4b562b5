#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace rt {

// Renders sound recipes (small text files, see assets/sounds/README.md) to PCM in the
// mixer's format, so the game ships recipes instead of recordings. A recipe is either an
// effect (layered voices) or a music loop (instruments playing note tracks at a tempo).
// RecipeParser reads the text, LayerRenderer plays each layer (Oscillator, Filter, Envelope),
// and a StereoBus mixes the layers in time and space.
class SoundSynth {
  public:
    static constexpr int SampleRate = 44100;
    static constexpr int Channels = 2;

    // 16-bit signed samples, stereo interleaved (left, right, left, ...). A loop recipe
    // renders exactly one period, so playing it on repeat has no seam.
    // Throws std::runtime_error naming `nameForErrors` and the line of a malformed recipe.
    static std::vector<int16_t> Render(std::string_view recipeText, std::string_view nameForErrors);

    // The frames Render makes of a recipe, known from the recipe alone, without rendering it.
    // Throws as Render does.
    static size_t FrameCount(std::string_view recipeText, std::string_view nameForErrors);

    // The frame a time in seconds falls on, at the sample rate.
    static size_t FrameAt(double seconds);
};

}  // namespace rt
