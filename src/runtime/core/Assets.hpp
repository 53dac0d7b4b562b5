#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace rt {

// Where the game's data lives (scenes, templates, sprites, sounds) and how to read it.
class Assets {
  public:
    static const std::filesystem::path& Directory();
    static void SetDirectory(std::filesystem::path dir);
    static std::filesystem::path Path(const std::string& relative);
    static std::optional<std::string> ReadText(const std::filesystem::path& file);
};

}  // namespace rt
