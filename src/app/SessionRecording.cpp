#include "app/SessionRecording.hpp"

#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "progress/SaveLoadService.hpp"
#include "progress/WholeFile.hpp"
#include "runtime/core/Assets.hpp"
#include "runtime/render/Screen.hpp"

void SessionRecording::KeepStartingSave() {
    if (!file_.empty() && std::filesystem::exists(SaveLoadService::SavePath()))
        startSave_ = WholeFile::Read(SaveLoadService::SavePath());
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
