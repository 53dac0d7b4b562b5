#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace rt {

// Finds the game's data wherever the game runs from. An installed game keeps it at a fixed place
// relative to its program; a program in its build tree has a marker file beside it that names the
// data folder of the source tree it was built from. No path of the machine that built the game is
// part of the program.
class AssetLocator {
  public:
    // The marker's name: one line, the absolute path of the data folder.
    static constexpr const char* kMarkerName = "skorrwind-assets.txt";

    // `installed` (relative to the running program's directory) where that folder exists, else
    // the folder the marker beside the program names; nothing, with the reason, when neither is.
    static std::optional<std::filesystem::path> Find(const std::filesystem::path& installed,
                                                     std::string& whyNot);
    // The same, for a program in `programDirectory`.
    static std::optional<std::filesystem::path> FindFrom(const std::filesystem::path& programDirectory,
                                                         const std::filesystem::path& installed,
                                                         std::string& whyNot);
    // Finds the data and makes it the assets' directory; false, with the reason, when not found.
    static bool Use(const std::filesystem::path& installed, std::string& whyNot);

  private:
    // The folder a marker names; nothing, with the reason, when it names none.
    static std::optional<std::filesystem::path> ReadMarker(const std::filesystem::path& marker,
                                                           std::string& whyNot);
};

}  // namespace rt
