#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/SessionRecorder.hpp"

// --record FILE: the session written down as it is played, to be replayed exactly. It keeps the
// save file's text as the session found it, and opens the recording, headed by the session's
// seed, first scene, scene data and screen size, when the frames begin. Without a file it does
// nothing.
class SessionRecording {
  public:
    explicit SessionRecording(std::string file) : file_(std::move(file)) {}

    // Before the first scene loads the save: its text, for the recording's header.
    void KeepStartingSave();
    // Opens the recording. False, having said why, when it cannot be written.
    bool Start(std::optional<unsigned> seed, const std::string& firstScene);
    // Around each step of the engine.
    void StepBegins();
    void StepEnded(float seconds);
    // Closes the recording: what comes after the last frame is no part of it. False, having said
    // why, when the recording could not be written in full.
    bool Stop();

  private:
    std::string file_;
    std::optional<std::string> startSave_;
    std::unique_ptr<SessionRecorder> recorder_;
};
