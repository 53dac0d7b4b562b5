/*
 * Settles which folder holds the game's data and hands it to Assets. Use calls Find, which in a
 * browser build answers with a fixed path and elsewhere asks SDL for the program's folder and
 * passes it to FindFrom. That tries the installed folder first and turns to the marker file only
 * when it is absent. A failed search comes back as an empty optional with the reason in whyNot.
 */
#include "runtime/platform/AssetLocator.hpp"

#include <SDL.h>

#include <system_error>

#include "runtime/core/Assets.hpp"
#include "runtime/core/Log.hpp"

namespace rt {
namespace {
// A path of a folder is far shorter; anything longer is not a marker of ours.
constexpr std::size_t kLargestMarker = 4096;
// Where the page packs the game's data.
[[maybe_unused]] constexpr const char* kPagePackedData = "/assets";

bool IsFolder(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

// Resolves links and ".." even when the tail of the path does not exist, so FindFrom can also use
// it to name the folder it missed. On an error the path comes back as given.
std::filesystem::path Tidy(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::path tidy = std::filesystem::weakly_canonical(path, error);
    return error ? path : tidy;
}
}  // namespace

std::optional<std::filesystem::path> AssetLocator::Find(const std::filesystem::path& installed,
                                                        std::string& whyNot) {
#ifdef __EMSCRIPTEN__
    (void)installed;
    (void)whyNot;
    return std::filesystem::path(kPagePackedData);
#else
    char* base = SDL_GetBasePath();
    if (!base) {
        whyNot = std::string("the game's data cannot be found: the program's folder is unknown (") +
                 SDL_GetError() + ")";
        return std::nullopt;
    }
    const std::filesystem::path programDirectory = base;
    // SDL leaves this string to the caller to free; the path above holds its own copy.
    SDL_free(base);
    return FindFrom(programDirectory, installed, whyNot);
#endif
}

std::optional<std::filesystem::path> AssetLocator::FindFrom(const std::filesystem::path& programDirectory,
                                                            const std::filesystem::path& installed,
                                                            std::string& whyNot) {
    // With the program in /opt/game/bin and installed as ../share/data, this is
    // /opt/game/bin/../share/data, which Tidy turns into /opt/game/share/data.
    const std::filesystem::path beside = programDirectory / installed;
    if (IsFolder(beside)) return Tidy(beside);
    const std::filesystem::path marker = programDirectory / kMarkerName;
    std::error_code error;
    if (!std::filesystem::exists(marker, error)) {
        whyNot = "the game's data cannot be found: there is no folder " + Tidy(beside).string() + " and no " +
                 kMarkerName + " beside the program in " + programDirectory.string();
        return std::nullopt;
    }
    return ReadMarker(marker, whyNot);
}

std::optional<std::filesystem::path> AssetLocator::ReadMarker(const std::filesystem::path& marker,
                                                              std::string& whyNot) {
    std::optional<std::string> text = Assets::ReadText(marker, &whyNot);
    if (!text) {
        whyNot = marker.string() + ": " + whyNot;
        return std::nullopt;
    }
    if (text->size() > kLargestMarker) {
        whyNot = marker.string() + ": not a marker of the game's data (one line, a folder's path)";
        return std::nullopt;
    }
    // Without a line end, find_first_of gives npos and substr takes the whole text; an empty
    // marker gives an empty path, which is not absolute and is refused below.
    const std::size_t end = text->find_first_of("\r\n");
    const std::filesystem::path named = text->substr(0, end);
    if (!named.is_absolute() || !IsFolder(named)) {
        whyNot = marker.string() + ": \"" + named.string().substr(0, 200) +
                 "\" is not the absolute path of a folder; the build tree may have been moved, build it "
                 "again";
        return std::nullopt;
    }
    return Tidy(named);
}

bool AssetLocator::Use(const std::filesystem::path& installed, std::string& whyNot) {
    const std::optional<std::filesystem::path> found = Find(installed, whyNot);
    if (!found) return false;
    // Reached only on success, so a failed search leaves the assets' directory as it was.
    Assets::SetDirectory(*found);
    Log::Info("Assets: " + found->string());
    return true;
}

}  // namespace rt
