#include "runtime/core/Assets.hpp"

#include <fstream>
#include <sstream>

namespace rt {
namespace {
std::filesystem::path& Dir() {
    static std::filesystem::path dir = SKORRWIND_ASSET_DIR;
    return dir;
}
}  // namespace

const std::filesystem::path& Assets::Directory() {
    return Dir();
}
void Assets::SetDirectory(std::filesystem::path dir) {
    Dir() = std::move(dir);
}
std::filesystem::path Assets::Path(const std::string& relative) {
    return Dir() / relative;
}

std::optional<std::string> Assets::ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace rt
