#pragma once

#include <filesystem>
#include <string>

// A directory named on the command line for the game to write into (--data-dir, simulate --out),
// made if need be. Every check goes through the forms that report rather than throw, so that a name
// with a part longer than the system allows, a path longer than PATH_MAX, a loop of symbolic links
// or a file in the way gives a message, never an abort.
class OutputDirectory {
  public:
    // What keeps `directory` from being written into, for a message after its name; empty when it
    // is ready.
    static std::string Prepare(const std::filesystem::path& directory);
};
