/*
 * Works out where the user's files live and returns the folder to use for this run. Prepare moves
 * an old folder over by way of CopyChecked, which fills a temporary folder that a rename then
 * turns into the real one. The final name therefore appears only after every copy has passed, and
 * its presence alone makes later starts skip the move.
 */
#include "runtime/platform/UserDataFolder.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "runtime/core/Log.hpp"

namespace rt {
namespace {
namespace fs = std::filesystem;

// A path that is missing or cannot be examined counts as no folder, without an exception.
bool IsFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

// Whether two files hold the same bytes.
bool SameBytes(const fs::path& a, const fs::path& b) {
    std::ifstream first(a, std::ios::binary);
    std::ifstream second(b, std::ios::binary);
    if (!first || !second) return false;
    // With both ends given, lengths count too: "abc" against "abcd" is a difference.
    return std::equal(std::istreambuf_iterator<char>(first), std::istreambuf_iterator<char>(),
                      std::istreambuf_iterator<char>(second), std::istreambuf_iterator<char>());
}
}  // namespace

std::optional<fs::path> UserDataFolder::DataHome() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg);
    if (const char* home = std::getenv("HOME"); home && fs::path(home).is_absolute())
        return fs::path(home) / ".local" / "share";
    return std::nullopt;
}

bool UserDataFolder::CopyChecked(const fs::path& from, const fs::path& to, std::string& whyNot) {
    std::error_code error;
    // A failed open or step ends the loop with the error set, which the check after it reports.
    for (fs::directory_iterator it(from, error), end; !error && it != end; it.increment(error)) {
        const fs::path& file = it->path();
        // Only the files themselves: a link or a folder in a save folder is no file of ours.
        if (!fs::is_regular_file(it->symlink_status(error))) {
            Log::Info("Left behind in the old folder (not a file): " + file.string());
            continue;
        }
        const fs::path copy = to / file.filename();
        if (!fs::copy_file(file, copy, error) || !SameBytes(file, copy)) {
            whyNot = file.string() + (error ? ": " + error.message() : ": the copy differs");
            return false;
        }
    }
    if (error) whyNot = from.string() + ": " + error.message();
    return !error;
}

fs::path UserDataFolder::Prepare(const fs::path& dataHome, const fs::path& name, const fs::path& oldName) {
    const fs::path folder = dataHome / name;
    const fs::path old = dataHome / oldName;
    std::error_code error;
    if (IsFolder(folder) || !IsFolder(old)) {
        fs::create_directories(folder, error);
        return folder;
    }
    // The process id keeps two programs starting together out of each other's copies: name "game"
    // in process 412 gives "game.moving-412".
    const fs::path moving = dataHome / (name.string() + ".moving-" + std::to_string(::getpid()));
    // create_directories returns false for a folder that already exists, so a leftover of that
    // name would look like a failure.
    fs::remove_all(moving, error);
    std::string whyNot;
    const bool copied = fs::create_directories(moving, error) && CopyChecked(old, moving, whyNot);
    // Renaming onto a folder that already holds files fails, so one filled meanwhile is not
    // overwritten.
    if (copied) fs::rename(moving, folder, error);
    if (!copied || error) {
        fs::remove_all(moving, error);
        // Another copy of the program may have made the folder meanwhile.
        if (IsFolder(folder)) return folder;
        Log::Warning("The save folder " + old.string() + " could not be moved to " + folder.string() + " (" +
                     (whyNot.empty() ? error.message() : whyNot) + "); it is used where it is this time.");
        return old;
    }
    Log::Info(
        "The save folder moved from " + old.string() + " to " + folder.string() +
        ": every file was copied and checked, and the old folder is left as it was (it can be deleted).");
    return folder;
}

}  // namespace rt
