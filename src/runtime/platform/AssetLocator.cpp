/*
 * Picks the data directory, falling back to the build tree when SDL gives no base path or the
 * installed directory cannot be confirmed.
 */
#include "runtime/platform/AssetLocator.hpp"

#include <SDL.h>

#include <system_error>

namespace rt {

std::filesystem::path AssetLocator::Find(const std::filesystem::path& installed,
                                         const std::filesystem::path& buildTree) {
    char* base = SDL_GetBasePath();
    if (!base) return buildTree;
    const std::filesystem::path beside = std::filesystem::path(base) / installed;
    SDL_free(base);
    std::error_code error;
    if (!std::filesystem::is_directory(beside, error)) return buildTree;
    // Failing to tidy the path is no reason to reject it.
    const std::filesystem::path tidy = std::filesystem::weakly_canonical(beside, error);
    return error ? beside : tidy;
}

}  // namespace rt
