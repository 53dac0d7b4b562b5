#pragma once

#include <filesystem>

namespace rt {

// Finds the game's data wherever the game runs from: an installed copy keeps it at a fixed place
// beside its executable; a program run from its build tree uses the source tree it was built from.
class AssetLocator {
  public:
    // `installed` relative to the directory of the running executable (SDL's base path), when that
    // directory exists; `buildTree` otherwise.
    static std::filesystem::path Find(const std::filesystem::path& installed,
                                      const std::filesystem::path& buildTree);
};

}  // namespace rt
