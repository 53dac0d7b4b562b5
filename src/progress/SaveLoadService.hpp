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

    // Writes the current state: the snapshot is taken at once, and the file is written on the save
    // writer's thread (SaveWriter), replaced whole or, on failure, left as it was; the outcome is
    // logged on the main thread afterwards (ReportFinishedSaves, Flush). The first save after a
    // load that failed, or stopped part-way, first keeps the old file beside the new one as
    // "skorrwind.save.bad" and says so in the log.
    static void SaveGame();
    // Waits until every save handed to the writer is on disk (or has failed), and logs what they
    // report. The game calls it before it ends, so that the file holds the newest save; loading and
    // deleting call it first; tests call it before they look at the file.
    static void Flush();
    // Logs what the saves finished since the last call report; called every frame.
    static void ReportFinishedSaves();
    // Reads the file, if there is one, and applies it.
    static void LoadGame();
    // Deletes the file, if there is one.
    static void DeleteSaveFile();

    // For tests: runs on the writer between writing the temporary file and putting it in place; a
    // failure thrown here must leave the previous save intact. Empty by default.
    static void SetAfterTemporaryFileWritten(WholeFile::AfterTemporaryWritten hook);
};
