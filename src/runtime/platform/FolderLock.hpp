#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace rt {

// Keeps a second game from playing on the same data folder: an exclusive lock (flock) on a lock
// file in the folder, held for as long as the object lives and released by the system when the
// process ends, however it ends. Both games would otherwise save over each other's progress.
class FolderLock {
  public:
    static constexpr const char* kFileName = "skorrwind.lock";

    enum class Outcome { Taken, HeldElsewhere, Unavailable };

    // Takes the folder's lock. HeldElsewhere: another process holds it. Unavailable: the lock file
    // cannot be made or locked here (a read-only folder, a file system without locks); `whyNot`
    // says why, and the caller decides whether to go on without it.
    static Outcome Take(const std::filesystem::path& folder, std::optional<FolderLock>& lock,
                        std::string& whyNot);

    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&&) = delete;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

  private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace rt
