/*
 * Manages the recorder's lifetime over a session. KeepStartingSave reads the save before play can
 * change it, Start puts that text in the header and creates the recorder, and Stop closes it.
 * Until Start succeeds, and again after Stop, recorder_ is null and the step calls do nothing.
 */
#include "app/SessionRecording.hpp"

#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "progress/SaveLoadService.hpp"
#include "progress/WholeFile.hpp"
#include "runtime/core/Assets.hpp"
#include "runtime/core/Log.hpp"
#include "runtime/render/Screen.hpp"

// A save that cannot be read is left out of the header: the game then starts a new game, as a
// replay without a save does.
void SessionRecording::KeepStartingSave() {
    if (file_.empty()) return;
    try {
        std::error_code error;
        if (std::filesystem::exists(SaveLoadService::SavePath(), error))
            startSave_ = WholeFile::Read(SaveLoadService::SavePath());
    } catch (const std::exception& failure) {
        rt::Log::Warning(std::string("The save is not recorded: ") + failure.what());
    }
}

bool SessionRecording::Stop() {
    if (!recorder_) return true;
    recorder_->Finish();
    // Read after Finish, because the last write and the close can fail too, and copied, because
    // Problem returns a reference into the recorder that the next line destroys.
    const std::string problem = recorder_->Problem();
    recorder_.reset();
    if (problem.empty()) return true;
    std::cerr << "The recording " << problem << ".\n";
    return false;
}

bool SessionRecording::Start(std::optional<unsigned> seed, const std::string& firstScene) {
    if (file_.empty()) return true;
    Recording header;
    header.seed = seed;
    header.scene = firstScene;
    header.save = startSave_;
    header.sceneData = Recording::SceneDataHash(rt::Assets::Directory().string());
    header.screen = {rt::Screen::Width(), rt::Screen::Height()};
    try {
        // If the constructor throws, recorder_ stays null, so a later Stop returns true; the
        // failure is told here alone.
        recorder_ = std::make_unique<SessionRecorder>(file_, header);
    } catch (const std::runtime_error& e) {
        std::cerr << e.what() << "\n";
        return false;
    }
    return true;
}

void SessionRecording::StepBegins() {
    if (recorder_) recorder_->StepBegins();
}

void SessionRecording::StepEnded(float seconds) {
    if (recorder_) recorder_->StepEnded(seconds);
}
