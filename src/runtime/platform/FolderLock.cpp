/*
 * Opens or creates the lock file, asks for its flock without waiting, and hands the descriptor to
 * a FolderLock, whose destructor closes it.
 */
#include "runtime/platform/FolderLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace rt {

FolderLock::Outcome FolderLock::Take(const std::filesystem::path& folder, std::optional<FolderLock>& lock,
                                     std::string& whyNot) {
    const std::filesystem::path file = folder / kFileName;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
        whyNot = file.string() + ": " + std::strerror(errno);
        return Outcome::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved because close may overwrite errno, which decides the outcome.
        const int error = errno;
        ::close(fd);
        whyNot = file.string() + ": " + std::strerror(error);
        return error == EWOULDBLOCK ? Outcome::HeldElsewhere : Outcome::Unavailable;
    }
    // Moving leaves the temporary with -1, so its destructor does not close the descriptor now
    // held by lock.
    lock.emplace(FolderLock(fd));
    return Outcome::Taken;
}

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace rt
