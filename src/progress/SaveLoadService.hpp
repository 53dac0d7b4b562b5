#pragma once

#include <filesystem>

#include "progress/WholeFile.hpp"

// Keeps the player's progress in one JSON file in the application's private data directory. Each
// operation catches every failure itself, reports it in the log and lets the game go on.
class SaveLoadService {
  public:
    static constexpr const char* FILENAME = "skorrwind.save";

    // The save file: the private data directory (set from --data-dir when given) and FILENAME.
    static std::filesystem::path SavePath();

    // Writes the current state; the file is replaced whole or, on failure, left as it was. The
    // first save after a load that failed, or stopped part-way, first keeps the old file beside
    // the new one as "skorrwind.save.bad" and says so in the log.
    static void SaveGame();
    // Reads the file, if there is one, and applies it.
    static void LoadGame();
    // Deletes the file, if there is one.
    static void DeleteSaveFile();

    // For tests: runs between writing the temporary file and putting it in place; a failure thrown
    // here must leave the previous save intact. Empty by default.
    static void SetAfterTemporaryFileWritten(WholeFile::AfterTemporaryWritten hook);
};
