#pragma once

#include <string_view>

#include "runtime/audio/SoundRecipe.hpp"

namespace rt::synth {

// Reads the text of a sound recipe, line by line, checking every value against its range.
class RecipeParser {
  public:
    // Throws std::runtime_error naming `name` and the line of a malformed recipe.
    static Recipe Parse(std::string_view text, std::string_view name);
};

}  // namespace rt::synth
