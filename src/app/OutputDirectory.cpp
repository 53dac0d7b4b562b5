/*
 * Makes a directory where needed and tells in words why it cannot be used, or returns an empty
 * text.
 */
#include "app/OutputDirectory.hpp"

#include <unistd.h>

#include <system_error>

std::string OutputDirectory::Prepare(const std::filesystem::path& directory) {
    if (directory.empty()) return "no directory named";
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    // Kept because is_directory overwrites error; the reason the making failed is the more telling
    // one, so it goes first into the message.
    const std::error_code made = error;
    if (!std::filesystem::is_directory(directory, error)) {
        const std::error_code why = made ? made : error;
        return why ? "not a directory, and none can be made there (" + why.message() + ")"
                   : "not a directory, and none can be made there";
    }
    if (::access(directory.c_str(), W_OK | X_OK) != 0) return "the files cannot be written there";
    return "";
}
