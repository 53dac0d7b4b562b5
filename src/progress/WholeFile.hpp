#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// Whole-file text access for the save file. Failures throw std::system_error naming the file.
class WholeFile {
  public:
    // Called with the temporary file once it is written and flushed, before it replaces the target.
    using AfterTemporaryWritten = std::function<void(const std::filesystem::path& temporary)>;

    // Only a regular file of at most kLargestFile bytes is read.
    static std::string Read(const std::filesystem::path& file);
    static constexpr std::uintmax_t kLargestFile = 64u << 20;

    // Replaces the target's whole content so that it is either the old file or the new one, never a
    // mixture: the text goes to a temporary file in the same directory, is forced to the disk, and the
    // temporary file is then renamed over the target. On any failure the temporary file is removed and
    // the target is untouched.
    static void WriteAtomically(const std::filesystem::path& target, std::string_view text,
                                const AfterTemporaryWritten& afterTemporaryWritten = {});

    // Where WriteAtomically puts the text before the rename.
    static std::filesystem::path TemporaryPath(const std::filesystem::path& target);
};
