#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// Prepared results (rasters, synthesised sounds) kept on disk between launches, so that a second
// start reads what the first one made instead of making it again. An entry is found by a key
// hashed from everything its bytes depend on: the kind of result, its source bytes, its
// parameters and the game's version; a changed source or a new version finds no entry and makes
// it again. A file is trusted only when its header, its key, its length and the checksum of its
// bytes agree, within a bound the caller gives: a truncated, corrupt or foreign file (or one
// planted there) is ignored and made again, never read past its bytes. Entries are written to a
// temporary file and renamed into place, so a reader never sees half of one, also when two games
// write the same entry at once. Safe to use from several threads.
//
// Off until a folder is given. The browser build keeps none (it has no lasting folder of its own
// for them, and no threads to read them with).
class PreparedCache {
  public:
    // Keeps entries in `folder` (made when missing), keyed with `version` too; an empty folder
    // turns the cache off.
    static void Use(const std::filesystem::path& folder, std::string version);
    static bool IsOn();
    // The user's cache folder for the game: $XDG_CACHE_HOME/skorrwind, or ~/.cache/skorrwind;
    // empty when neither variable is set.
    static std::filesystem::path UserFolder();

    // The key of a result of `kind` made from `source` with `parameters`, for this version.
    static std::uint64_t KeyOf(std::string_view kind, std::string_view source, std::string_view parameters);
    // The bytes kept under `key`, when a whole, matching entry of at most `mostBytes` is there.
    static std::optional<std::vector<std::byte>> Read(std::uint64_t key, std::size_t mostBytes);
    // Keeps `bytes` under `key`; false when the cache is off or the entry cannot be written (the
    // game goes on without it).
    static bool Write(std::uint64_t key, std::span<const std::byte> bytes);

    // The file an entry is kept in (tests).
    static std::filesystem::path FileOf(std::uint64_t key);
    // A 64-bit hash of `bytes`, seeded; the same on every run of the same build.
    static std::uint64_t Hash(std::span<const std::byte> bytes, std::uint64_t seed);
};

}  // namespace rt
