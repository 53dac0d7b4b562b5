#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/Recording.hpp"
#include "runtime/core/OutputFile.hpp"

// Writes the session into a recording as it is played (--record FILE): the header at once, then
// each frame's line with the events that arrived in it. The file is flushed at least once a second
// and at the end, every write checked, and when the game meets an internal error (an uncaught exception, a
// sanitizer's report) it is finished there and named on standard error, so the fault can be replayed.
class SessionRecorder {
  public:
    // Throws std::runtime_error when the file cannot be written.
    SessionRecorder(std::string file, const Recording& header);
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // Around each step of the engine. A quit request during a step is the game's own (its quit
    // button): the replay makes it again and it is not written down.
    void StepBegins();
    void StepEnded(float seconds);
    // Writes what came after the last frame and closes the recording: whole JSON from here on.
    void Finish();

    const std::string& File() const { return file_; }
    // Why the recording could not be written in full ("<file>: <reason>"); empty while all is well.
    const std::string& Problem() const { return out_->Problem(); }

  private:
    void Note(Recording::Event event);
    void Write(const Recording::Frame& frame);
    // Hands what is written so far to the file.
    void Flush();
    static void OnInternalError();

    std::string file_;
    std::optional<rt::OutputFile> out_;
    std::string unwritten_;
    std::vector<Recording::Event> pending_;
    Recording::ScreenSize screen_;
    bool inStep_ = false;
    bool first_ = true;
    bool finished_ = false;
    std::chrono::steady_clock::time_point lastFlush_ = std::chrono::steady_clock::now();
};
