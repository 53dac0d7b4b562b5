#include "runtime/core/Assets.hpp"

#include <fstream>

namespace rt {
namespace {
std::filesystem::path& Dir() {
    static std::filesystem::path dir;
    return dir;
}
std::uint64_t generation = 0;
}  // namespace

const std::filesystem::path& Assets::Directory() {
    return Dir();
}
void Assets::SetDirectory(std::filesystem::path dir) {
    if (dir == Dir()) return;
    Dir() = std::move(dir);
    ++generation;
}
std::uint64_t Assets::DirectoryGeneration() {
    return generation;
}
std::filesystem::path Assets::Path(const std::string& relative) {
    return Dir() / relative;
}

std::optional<std::string> Assets::ReadText(const std::filesystem::path& file, std::string* whyNot) {
    auto refuse = [whyNot](const char* reason) -> std::optional<std::string> {
        if (whyNot) *whyNot = reason;
        return std::nullopt;
    };
    // Checked before opening: opening a pipe would wait for a writer, and a device never ends.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (error || !std::filesystem::exists(status)) return refuse("no such file");
    if (!std::filesystem::is_regular_file(status)) return refuse("not a regular file");
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) return refuse("cannot be read");
    if (size > kLargestFile) return refuse("larger than 64 MB");
    std::ifstream in(file, std::ios::binary);
    if (!in) return refuse("cannot be read");
    std::string text(size, '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    text.resize(static_cast<size_t>(in.gcount()));
    return text;
}

}  // namespace rt
