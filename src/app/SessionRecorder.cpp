/*
 * Gathers input changes and application notices through process-wide observers and turns them into
 * the recording's text. Events wait in pending_ until StepEnded puts them in a frame with its
 * seconds, and that text waits in unwritten_ until Flush hands it to the file. StepBegins and
 * StepEnded must bracket an engine step in that order. Finish closes the text once, whether the
 * owner, the destructor or an internal error calls it first.
 */
#include "app/SessionRecorder.hpp"

#include <exception>
#include <iostream>
#include <stdexcept>

#include "runtime/render/Screen.hpp"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

constexpr std::chrono::seconds kFlushEvery{1};

// The recorder of this process, which an internal error finishes.
SessionRecorder* active = nullptr;
// Kept outside the class instance because a terminate handler is a plain function and can capture
// nothing.
std::terminate_handler previousTerminate = nullptr;

std::optional<rt::OutputFile> OpenForRecording(const std::string& file) {
    std::string whyNot;
    std::optional<rt::OutputFile> out = rt::OutputFile::Open(file, whyNot);
    if (!out) throw std::runtime_error(whyNot + ": the recording cannot be written");
    return out;
}

}  // namespace

// file_ is declared before out_, so it is already set when the file is opened. A failure throws
// here, before an observer or handler that refers to this object is installed.
SessionRecorder::SessionRecorder(std::string file, const Recording& header)
    : file_(std::move(file)), out_(OpenForRecording(file_)), screen_(header.screen) {
    unwritten_ = header.HeaderText();
    Flush();
    rt::Input::SetObserver([this](const rt::InputChange& change) { Note(change); });
    rt::Application::SetNoticeObserver([this](rt::Application::Notice notice) {
        if (!(inStep_ && notice == rt::Application::Notice::QuitRequest)) Note(notice);
    });
    active = this;
    previousTerminate = std::set_terminate([] {
        OnInternalError();
        if (previousTerminate) previousTerminate();
        std::abort();
    });
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(&SessionRecorder::OnInternalError);
#endif
}

SessionRecorder::~SessionRecorder() {
    Finish();
    rt::Input::SetObserver({});
    rt::Application::SetNoticeObserver({});
    if (active == this) {
        active = nullptr;
        std::set_terminate(previousTerminate);
    }
}

void SessionRecorder::Note(Recording::Event event) {
    if (!finished_) pending_.push_back(std::move(event));
}

void SessionRecorder::StepBegins() {
    const Recording::ScreenSize now{rt::Screen::Width(), rt::Screen::Height()};
    // The change goes in ahead of the step, so a replay resizes before running the frame. If the
    // header says 540 by 960 and the window is now 600 by 960, one event is noted, and none in
    // later steps until the size changes again.
    if (now != screen_) Note(now);
    screen_ = now;
    inStep_ = true;
}

void SessionRecorder::StepEnded(float seconds) {
    inStep_ = false;
    Write({seconds, std::exchange(pending_, {})});
    const auto now = std::chrono::steady_clock::now();
    if (now - lastFlush_ >= kFlushEvery) {
        Flush();
        lastFlush_ = now;
    }
}

void SessionRecorder::Flush() {
    out_->Write(unwritten_);
    unwritten_.clear();
}

void SessionRecorder::Write(const Recording::Frame& frame) {
    if (finished_) return;
    unwritten_ += Recording::FrameText(frame, first_);
    first_ = false;
}

void SessionRecorder::Finish() {
    if (finished_) return;
    // Events that no step followed get an entry without seconds; with none pending, the last frame
    // stays the last entry.
    if (!pending_.empty()) Write({std::nullopt, std::exchange(pending_, {})});
    unwritten_ += Recording::kClosingText;
    Flush();
    out_->Close();
    finished_ = true;
}

void SessionRecorder::OnInternalError() {
    if (!active || active->finished_) return;
    active->Finish();
    std::cerr << "The game met an internal error. The session so far is recorded in " << active->file_
              << ": replay it with --replay " << active->file_ << "\n";
}
