#include "progress/SaveLoadService.hpp"

#include <exception>
#include <stdexcept>
#include <string>

#include "progress/FailureLog.hpp"
#include "progress/PlayerData.hpp"
#include "progress/SaveData.hpp"
#include "runtime/core/Application.hpp"
#include "runtime/core/Log.hpp"

namespace {

constexpr const char* kKeptSuffix = ".bad";

WholeFile::AfterTemporaryWritten& AfterTemporaryFileWritten() {
    static WholeFile::AfterTemporaryWritten hook;
    return hook;
}

// Set when this launch's load failed, or stopped part-way: the file on disk then holds progress
// that the game does not, and the next save would write over it.
bool& OldFileToKeep() {
    static bool keep = false;
    return keep;
}

// Copied rather than moved, so that the old file stays in place should the save itself fail. A
// copy that fails stops the save: better no save than the only copy of the progress lost.
void KeepOldFile(const std::filesystem::path& path) {
    if (std::filesystem::exists(path)) {
        std::filesystem::path kept = path;
        kept += kKeptSuffix;
        std::filesystem::copy_file(path, kept, std::filesystem::copy_options::overwrite_existing);
        rt::Log::Warning("The save file could not be loaded in full; it is kept as " + kept.string() +
                         " before it is replaced.");
    }
    OldFileToKeep() = false;
}

// Whatever was thrown, as a standard exception the failure log can describe.
template <class Failure>
void ReportAnyFailure(Failure&& report) {
    try {
        throw;
    } catch (const std::exception& failure) {
        report(failure);
    } catch (...) {
        report(std::runtime_error("A failure of an unknown kind."));
    }
}

}  // namespace

std::filesystem::path SaveLoadService::SavePath() {
    return rt::Application::PersistentDataPath() / FILENAME;
}

void SaveLoadService::SetAfterTemporaryFileWritten(WholeFile::AfterTemporaryWritten hook) {
    AfterTemporaryFileWritten() = std::move(hook);
}

void SaveLoadService::SaveGame() {
    // A scene opened without player data has no progress to keep, and the file keeps what it holds.
    if (!PlayerData::instance()) {
        rt::Log::Warning("There is no player data to save.");
        return;
    }
    try {
        const SaveData record;
        if (OldFileToKeep()) KeepOldFile(SavePath());
        WholeFile::WriteAtomically(SavePath(), record.ToJsonText(), AfterTemporaryFileWritten());
        rt::Log::Info("Game was saved!");
    } catch (...) {
        ReportAnyFailure([](const std::exception& failure) { FailureLog::Trace(failure); });
        rt::Log::Error("File was not saved!");
    }
}

void SaveLoadService::LoadGame() {
    OldFileToKeep() = false;
    try {
        const std::filesystem::path path = SavePath();
        if (!std::filesystem::exists(path)) {
            rt::Log::Info("There is no save file to load.");
            return;
        }
        OldFileToKeep() = true;
        if (!SaveData::FromJsonText(WholeFile::Read(path)).SetData()) {
            // The file stays as it is until the next save, which keeps a copy of it first.
            rt::Log::Warning("Game was loaded in part: the values the file lacks are a new game's.");
            return;
        }
        OldFileToKeep() = false;
        rt::Log::Info("Game was succesfully loaded");
    } catch (...) {
        ReportAnyFailure([](const std::exception& failure) { FailureLog::Details(failure); });
        rt::Log::Error("Game was not loaded!");
    }
}

void SaveLoadService::DeleteSaveFile() {
    try {
        const std::filesystem::path path = SavePath();
        if (std::filesystem::exists(path)) {
            std::filesystem::remove(path);
            rt::Log::Info("Save File deleted");
        } else {
            rt::Log::Info("There is no file to delete");
        }
    } catch (...) {
        ReportAnyFailure([](const std::exception& failure) { FailureLog::Details(failure); });
        rt::Log::Error("Save file wasn't deleted");
    }
}
