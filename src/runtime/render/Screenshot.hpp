#pragma once

#include <string>

namespace rt {

class Renderer;

// Pictures of the game for people and tools: the last frame drawn, as a PNG file.
class Screenshot {
  public:
    // False, with the reason in the log, when the picture cannot be read or written.
    static bool Save(const Renderer& renderer, const std::string& file);
};

}  // namespace rt
