#include "runtime/core/Assets.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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
    // Setting the same directory again leaves the generation alone, so earlier lookups stay valid.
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
    auto refuse = [whyNot](std::string reason) -> std::optional<std::string> {
        if (whyNot) *whyNot = std::move(reason);
        return std::nullopt;
    };
    // Opened without waiting (a pipe would wait for a writer) and looked at through the descriptor
    // itself, so that nothing can take the file's place between the look and the read.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return refuse(errno == ENOENT ? "no such file"
                                      : std::string("cannot be read: ") + std::strerror(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat status {};
    if (::fstat(fd, &status) != 0) return refuse("cannot be read");
    if (!S_ISREG(status.st_mode)) return refuse("not a regular file");
    if (static_cast<std::uintmax_t>(status.st_size) > kLargestFile) return refuse("larger than 64 MB");
    std::string text;
    text.reserve(static_cast<size_t>(status.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR) continue;
            return refuse("cannot be read");
        }
        // A file that grows while it is read is held to the same bound.
        if (text.size() + static_cast<size_t>(count) > kLargestFile) return refuse("larger than 64 MB");
        text.append(buffer, static_cast<size_t>(count));
    }
    return text;
}

}  // namespace rt
