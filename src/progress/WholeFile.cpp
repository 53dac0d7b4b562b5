#include "progress/WholeFile.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string>
#include <system_error>

namespace {

[[noreturn]] void ThrowSystemError(const std::string& what, const std::filesystem::path& file) {
    throw std::system_error(errno, std::generic_category(), what + " " + file.string());
}

// Owns an open file descriptor; Close reports the failures that close itself can report.
class Descriptor {
  public:
    Descriptor(const std::filesystem::path& file, int flags)
        : fd_(::open(file.c_str(), flags | O_CLOEXEC, 0644)) {
        if (fd_ < 0) ThrowSystemError("Cannot open", file);
    }
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return fd_; }
    void Close(const std::filesystem::path& file) {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) ThrowSystemError("Cannot close", file);
    }

  private:
    int fd_;
};

void WriteAll(const Descriptor& out, std::string_view text, const std::filesystem::path& file) {
    while (!text.empty()) {
        const ssize_t written = ::write(out.Get(), text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            ThrowSystemError("Cannot write", file);
        }
        text.remove_prefix(static_cast<size_t>(written));
    }
}

// Makes a rename in the directory durable. The rename has already replaced the file for every
// reader, so a directory that cannot be flushed does not undo the save.
void SyncDirectory(const std::filesystem::path& directory) {
    const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A save cut short by the death of its process leaves its temporary file behind; one whose process
// is gone is removed. A live process's file, mid-save in another game, is left alone.
void RemoveTemporariesOfDeadProcesses(const std::filesystem::path& target) {
    const std::string prefix = target.filename().string() + ".tmp-";
    std::error_code error;
    // The save is already in place: a directory that cannot be listed only leaves the files there.
    for (std::filesystem::directory_iterator it(target.parent_path(), error), last; !error && it != last;
         it.increment(error)) {
        const std::filesystem::directory_entry& entry = *it;
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        pid_t pid = 0;
        const char* digits = name.data() + prefix.size();
        const auto [end, failed] = std::from_chars(digits, name.data() + name.size(), pid);
        if (failed != std::errc() || end != name.data() + name.size() || pid <= 0 || pid == ::getpid())
            continue;
        if (::kill(pid, 0) != 0 && errno == ESRCH) ::unlink(entry.path().c_str());
    }
}

}  // namespace

std::string WholeFile::Read(const std::filesystem::path& file) {
    // Not blocking: a pipe in the file's place must not wait for a writer.
    Descriptor in(file, O_RDONLY | O_NONBLOCK);
    struct stat status {};
    if (::fstat(in.Get(), &status) != 0) ThrowSystemError("Cannot read", file);
    if (!S_ISREG(status.st_mode)) {
        errno = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
        ThrowSystemError("Cannot read", file);
    }
    if (static_cast<std::uintmax_t>(status.st_size) > kLargestFile)
        throw std::system_error(std::make_error_code(std::errc::file_too_large),
                                "Larger than 64 MB " + file.string());
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(in.Get(), buffer, sizeof buffer);
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR) continue;
            ThrowSystemError("Cannot read", file);
        }
        text.append(buffer, static_cast<size_t>(count));
    }
    return text;
}

// Named after the process, so that two games sharing a directory never write into each other's
// temporary file; one process saves one file at a time.
std::filesystem::path WholeFile::TemporaryPath(const std::filesystem::path& target) {
    std::filesystem::path temporary = target;
    temporary += ".tmp-" + std::to_string(::getpid());
    return temporary;
}

void WholeFile::WriteAtomically(const std::filesystem::path& target, std::string_view text,
                                const AfterTemporaryWritten& afterTemporaryWritten) {
    const std::filesystem::path temporary = TemporaryPath(target);
    try {
        Descriptor out(temporary, O_WRONLY | O_CREAT | O_TRUNC);
        WriteAll(out, text, temporary);
        if (::fsync(out.Get()) != 0) ThrowSystemError("Cannot flush", temporary);
        out.Close(temporary);
        if (afterTemporaryWritten) afterTemporaryWritten(temporary);
        if (::rename(temporary.c_str(), target.c_str()) != 0) ThrowSystemError("Cannot replace", target);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    SyncDirectory(target.parent_path());
    RemoveTemporariesOfDeadProcesses(target);
}
