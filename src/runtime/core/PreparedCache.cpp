/*
 * Stores blocks of bytes in files named after a 64-bit key and gives them back only when they
 * check out. Use sets the folder and version, which are read under a mutex. KeyOf hashes the
 * version and the inputs into a key, FileOf turns the key into a path, Write puts a header and the
 * bytes there, and Read compares them with what it expects. Use has to come before KeyOf, since a
 * key depends on the version set at that moment.
 */
#include "runtime/core/PreparedCache.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace rt {
namespace {

constexpr std::array<char, 8> kMagic = {'S', 'K', 'W', 'P', 'R', 'E', 'P', '1'};

// What precedes an entry's bytes.
struct Header {
    std::array<char, 8> magic;
    std::uint64_t key;
    std::uint64_t length;
    std::uint64_t checksum;
};
// Read and Write move the header as raw memory, so its layout is the file format: 8 bytes of magic
// and three 8-byte numbers, with no padding.
static_assert(sizeof(Header) == 32);

constexpr std::uint64_t kChecksumSeed = 0x9e3779b97f4a7c15ull;

struct Settings {
    std::mutex mutex;
    std::filesystem::path folder;
    std::string version;
};

Settings& Current() {
    static Settings settings;
    return settings;
}

std::filesystem::path Folder() {
    Settings& settings = Current();
    std::lock_guard lock(settings.mutex);
    return settings.folder;
}

std::uint64_t Mix(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    return h ^ (h >> 33);
}

std::span<const std::byte> BytesOf(std::string_view text) {
    return std::as_bytes(std::span(text.data(), text.size()));
}

// Reads exactly `size` bytes, retrying short reads; false at an error or an early end.
bool ReadAll(int fd, void* into, std::size_t size) {
    auto* at = static_cast<char*>(into);
    while (size > 0) {
        const ssize_t got = ::read(fd, at, size);
        if (got <= 0) return false;
        at += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

bool WriteAll(int fd, const void* from, std::size_t size) {
    const auto* at = static_cast<const char*>(from);
    while (size > 0) {
        const ssize_t put = ::write(fd, at, size);
        if (put <= 0) return false;
        at += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

// Closes the descriptor however the reading or writing ends.
struct FileDescriptor {
    int fd;
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

void PreparedCache::Use(const std::filesystem::path& folder, std::string version) {
    Settings& settings = Current();
    std::lock_guard lock(settings.mutex);
#ifdef __EMSCRIPTEN__
    (void)folder;
    settings.folder.clear();
#else
    settings.folder = folder;
    if (!folder.empty()) {
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
    }
#endif
    settings.version = std::move(version);
}

bool PreparedCache::IsOn() {
    return !Folder().empty();
}

std::filesystem::path PreparedCache::UserFolder() {
    // A value that is not an absolute path is passed over as if it were unset.
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/')
        return std::filesystem::path(cache) / "skorrwind";
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return std::filesystem::path(home) / ".cache" / "skorrwind";
    return {};
}

std::uint64_t PreparedCache::Hash(std::span<const std::byte> bytes, std::uint64_t seed) {
    // Eight bytes at a time: a music loop of megabytes is checked in well under a millisecond.
    std::uint64_t h = Mix(seed ^ bytes.size());
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        h = std::rotl(h ^ (word * 0x87c37b91114253d5ull), 31) * 0x4cf5ad432745937full;
    }
    // Fewer than eight bytes are left: of 13, the loop takes 8 and the last 5 are copied here, the
    // rest of the word staying zero. The length mixed into the starting state tells that padding
    // from real zero bytes.
    std::uint64_t tail = 0;
    std::memcpy(&tail, bytes.data() + i, bytes.size() - i);
    return Mix(h ^ tail);
}

std::uint64_t PreparedCache::KeyOf(std::string_view kind, std::string_view source,
                                   std::string_view parameters) {
    // Copied out so that the lock is not held while a large source is hashed.
    std::string version;
    {
        Settings& settings = Current();
        std::lock_guard lock(settings.mutex);
        version = settings.version;
    }
    // Each part hashed on its own and chained, so that moving bytes from one part to the next
    // gives another key.
    std::uint64_t key = Hash(BytesOf(version), 1);
    for (std::string_view part : {kind, source, parameters})
        key = Hash(BytesOf(part), key);
    return key;
}

std::filesystem::path PreparedCache::FileOf(std::uint64_t key) {
    // Fills the name from its last digit backwards, four bits of the key at a time: 0x2a puts 'a'
    // at index 15 and '2' at 14, giving 000000000000002a.prep. The fixed width gives each key its
    // own name.
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string name(16, '0');
    for (int i = 15; i >= 0; --i, key >>= 4)
        name[static_cast<std::size_t>(i)] = kDigits[key & 0xf];
    return Folder() / (name + ".prep");
}

std::optional<std::vector<std::byte>> PreparedCache::Read(std::uint64_t key, std::size_t mostBytes) {
    if (!IsOn()) return std::nullopt;
    // O_NONBLOCK keeps the open from waiting when the name is a pipe, O_NOFOLLOW refuses a
    // symbolic link as the last part of the path, and fstat then lets only regular files through.
    const FileDescriptor file{::open(FileOf(key).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK)};
    struct stat info {};
    if (file.fd < 0 || ::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    Header header{};
    // The length the header claims is checked before memory is taken for it, against the caller's
    // bound and the real file size: 100 bytes of content need a file of exactly 132.
    if (!ReadAll(file.fd, &header, sizeof header) || header.magic != kMagic || header.key != key ||
        header.length > mostBytes ||
        static_cast<std::uint64_t>(info.st_size) != sizeof header + header.length)
        return std::nullopt;
    std::vector<std::byte> bytes(static_cast<std::size_t>(header.length));
    if (!ReadAll(file.fd, bytes.data(), bytes.size()) || Hash(bytes, kChecksumSeed) != header.checksum)
        return std::nullopt;
    return bytes;
}

bool PreparedCache::Write(std::uint64_t key, std::span<const std::byte> bytes) {
    if (!IsOn()) return false;
    static std::atomic<unsigned> written{0};
    const std::filesystem::path target = FileOf(key);
    // The process id and the counter give concurrent writers separate names, and O_EXCL fails the
    // open if the name is taken. Staying in the target's folder lets the rename replace an older
    // entry in one step.
    const std::filesystem::path temporary =
        target.string() + "." + std::to_string(::getpid()) + "-" + std::to_string(written++) + ".tmp";
    const Header header{kMagic, key, bytes.size(), Hash(bytes, kChecksumSeed)};
    bool whole;
    {
        const FileDescriptor file{
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644)};
        if (file.fd < 0) return false;
        whole = WriteAll(file.fd, &header, sizeof header) && WriteAll(file.fd, bytes.data(), bytes.size());
    }
    std::error_code error;
    if (whole) std::filesystem::rename(temporary, target, error);
    // Settled before the clean-up, because remove overwrites error.
    const bool kept = whole && !error;
    if (!kept) std::filesystem::remove(temporary, error);
    return kept;
}

}  // namespace rt
