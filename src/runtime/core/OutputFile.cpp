/*
 * Writes a file through a POSIX descriptor and remembers the first failure. Open hands out an
 * object that owns the descriptor, Write pushes bytes until none remain, and Close gives the final
 * verdict, because data that was accepted earlier can still be refused there. WriteWhole chains
 * the three and passes the reason on through whyNot.
 */
#include "runtime/core/OutputFile.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace rt {
namespace {

std::string Reason(const std::filesystem::path& file, const char* what, int error) {
    return file.string() + ": " + what + " (" + std::strerror(error) + ")";
}

}  // namespace

std::optional<OutputFile> OutputFile::Open(const std::filesystem::path& file, std::string& whyNot) {
    // Not blocking: opening a pipe for writing would otherwise wait for a reader.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        whyNot = Reason(file, errno == ENXIO ? "a pipe that nothing reads" : "cannot be written", errno);
        return std::nullopt;
    }
    // Writes wait for a slow reader or device from here on, as writes to a file do.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return OutputFile(file, fd);
}

bool OutputFile::WriteWhole(const std::filesystem::path& file, std::string_view bytes, std::string& whyNot) {
    std::optional<OutputFile> out = Open(file, whyNot);
    if (!out) return false;
    out->Write(bytes);
    if (out->Close()) return true;
    whyNot = out->Problem();
    return false;
}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : file_(std::move(other.file_)), fd_(std::exchange(other.fd_, -1)), problem_(std::move(other.problem_)) {}

OutputFile::~OutputFile() {
    if (fd_ >= 0) ::close(fd_);
}

void OutputFile::Fail(const char* what) {
    // Reads errno, so it must run straight after the failing call. A later failure leaves the
    // first reason in place.
    if (problem_.empty()) problem_ = Reason(file_, what, errno);
}

bool OutputFile::Write(std::string_view bytes) {
    if (!problem_.empty() || fd_ < 0) return false;
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0) {
            // A signal arrived before any byte was written, so the same bytes are tried again.
            if (errno == EINTR) continue;
            Fail("cannot be written");
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool OutputFile::Close() {
    if (fd_ < 0) return problem_.empty();
    // fd_ becomes -1 before the close, so that neither a second Close nor the destructor closes
    // the same number again, even when this close fails.
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0) Fail("cannot be finished");
    return problem_.empty();
}

}  // namespace rt
