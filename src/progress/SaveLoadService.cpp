#include "progress/SaveLoadService.hpp"

#include <exception>
#include <stdexcept>
#include <string>

#include "progress/FailureLog.hpp"
#include "progress/PlayerData.hpp"
#include "progress/SaveData.hpp"
#include "progress/SaveWriter.hpp"
#include "runtime/core/Application.hpp"
#include "runtime/core/Log.hpp"

namespace {

WholeFile::AfterTemporaryWritten& AfterTemporaryFileWritten() {
    static WholeFile::AfterTemporaryWritten hook;
    return hook;
}

// One for the program: it outlives every scene and waits, as the program ends, for what it writes.
SaveWriter& Writer() {
    static SaveWriter writer;
    return writer;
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
    // The snapshot is made here, on the main thread, and is quick; the disk is the writer's.
    try {
        const SaveData record;
        Writer().Write({SavePath(), record.ToJsonText(), AfterTemporaryFileWritten()});
    } catch (...) {
        ReportAnyFailure([](const std::exception& failure) { FailureLog::Trace(failure); });
        rt::Log::Error("File was not saved!");
    }
}

void SaveLoadService::Flush() {
    Writer().Flush();
}

void SaveLoadService::ReportFinishedSaves() {
    Writer().Report();
}

void SaveLoadService::LoadGame() {
    // A save still on its way would otherwise be read as it was before it.
    Writer().Flush();
    Writer().KeepOldFileBeforeNextWrite(false);
    try {
        const std::filesystem::path path = SavePath();
        if (!std::filesystem::exists(path)) {
            rt::Log::Warning("There is no save file to load.");
            return;
        }
        // The file holds progress that the game does not, until it is loaded in full: the next save
        // keeps a copy of it first.
        Writer().KeepOldFileBeforeNextWrite(true);
        if (!SaveData::FromJsonText(WholeFile::Read(path)).SetData()) {
            rt::Log::Warning("Game was loaded in part: the values the file lacks are a new game's.");
            return;
        }
        Writer().KeepOldFileBeforeNextWrite(false);
        rt::Log::Info("Game was succesfully loaded");
    } catch (...) {
        ReportAnyFailure([](const std::exception& failure) { FailureLog::Details(failure); });
        rt::Log::Error("Game was not loaded!");
    }
}

void SaveLoadService::DeleteSaveFile() {
    // A save on its way would bring the file back after the delete.
    Writer().Flush();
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
