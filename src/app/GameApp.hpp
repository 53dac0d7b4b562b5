#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/FrameStats.hpp"
#include "app/InvariantCheck.hpp"
#include "app/Options.hpp"
#include "app/Recording.hpp"
#include "app/SessionRecorder.hpp"
#include "app/SessionRuns.hpp"
#include "runtime/core/Clock.hpp"
#include "runtime/core/Engine.hpp"
#include "runtime/platform/FramePacer.hpp"
#include "runtime/platform/Window.hpp"

// One session of the game: sets up the engine from the options, runs the frames in a window or
// headless, and reports at the end.
class GameApp {
  public:
    // The exit code of a session that broke one of the rules InvariantCheck watches.
    static constexpr int kInvariantBroken = 3;
    // The exit code of a windowed session where no window can be shown.
    static constexpr int kNoWindow = 1;

    explicit GameApp(Options options) : options_(std::move(options)) {}
    int Run();
    // The session so far, as --summary prints it at exit.
    nlohmann::ordered_json Summary() const;

  private:
    int RunValidate() const;
    int RunSession();
    // Tells the game the application quits and prints the summary.
    void EndSession();
    void SetUpEngine();
    std::string FirstScene() const;
    // Every frame is drawn: in a window, or headless with --draw-all, timed as a player's game.
    bool DrawnForAPlayer() const { return !options_.headless || options_.drawAll; }
    bool LimitReachedAt(long frame, double seconds) const;
    // Passes on a quit signal, then tells whether the session is over.
    bool ShouldStop();
    // The frame --screenshot is of: --screenshot-at, or the last one of the run.
    bool IsScreenshotFrame(long frame, double seconds) const;
    // Reads --replay (a rt::LoadError if it cannot) and sets the session up as recorded.
    void PrepareReplay();
    // Opens --record, if asked. False, having said why, when it cannot be written.
    bool StartRecording();
    // The next frame's length, after the events a replay recorded for it; none when the replay is over.
    std::optional<float> BeginFrame(rt::Clock& clock);
    // Where the session stands for the frame statistics, before and after a frame.
    FrameStats::Moment FrameMoment() const;
    // One frame of the engine, counted, timed and recorded.
    void StepFrame(float seconds);
    int RunHeadless();
    int RunWindowed();
    // One frame in the window; false, without running it, once the session is over.
    bool WindowFrame();
    void WaitForNextFrame();
    // Takes the closing screenshot, closes the window; the exit code of the windowed session.
    int EndWindowed();
#ifdef __EMSCRIPTEN__
    static void BrowserFrame(void* app);
#endif
    // Writes --screenshot at --screenshot-at, or at the end of the run. False if it fails.
    bool TakeScreenshotIfDue(bool runEnded);
    // After a headless frame, in a build that checks them: false, with the rule printed, if one broke.
    bool InvariantsHold();
    // --bot-script: the pointer events the bot made, as an input script.
    void WriteBotScript() const;
    void PrintSummary() const;

    Options options_;
    std::unique_ptr<rt::Engine> engine_;
    // The save file's text before the session began, for a recording.
    std::optional<std::string> startSave_;
    std::unique_ptr<SessionRecorder> recorder_;
    std::optional<Recording> replay_;
    // Where a replay keeps its copy of the recorded save; removed at the end.
    std::filesystem::path replayDataDir_;
    long frames_ = 0;
    FrameStats frameStats_;
    double simulatedSeconds_ = 0.0;
    bool screenshotTaken_ = false;
    std::unique_ptr<rt::Window> window_;
    rt::RealClock realClock_;
    // The window loop's frames come at most at 60 Hz, by the renderer's vertical sync if it
    // really waits, otherwise by waiting after each frame.
    rt::FramePacer pacer_{false};
    bool browserPaced_ = false;
    int windowCode_ = 0;
    InvariantCheck invariants_;
    // The time of the input script's last event; 0 without a script.
    double scriptSeconds_ = 0.0;
    SessionRuns runs_;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};
