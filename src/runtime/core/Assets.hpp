#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace rt {

// Where the game's data lives (scenes, templates, sprites, sounds) and how to read it. The program
// says where at its start (none before that).
class Assets {
  public:
    static const std::filesystem::path& Directory();
    static void SetDirectory(std::filesystem::path dir);
    // Changes whenever the directory does: what was looked up by name in the old one is stale.
    static std::uint64_t DirectoryGeneration();
    static std::filesystem::path Path(const std::string& relative);
    // The whole text of a regular file of at most kLargestFile bytes; nothing for anything else
    // (no such file, a directory, a device, a pipe, a file too large), with the reason in `whyNot`.
    static std::optional<std::string> ReadText(const std::filesystem::path& file,
                                               std::string* whyNot = nullptr);
    static constexpr std::uintmax_t kLargestFile = 64u << 20;
};

}  // namespace rt
