#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/FrameStats.hpp"
#include "app/InvariantCheck.hpp"
#include "app/Options.hpp"
#include "app/SessionBotScript.hpp"
#include "app/SessionRecording.hpp"
#include "app/SessionReplay.hpp"
#include "app/SessionScreenshot.hpp"
#include "app/SessionSummary.hpp"
#include "runtime/core/Clock.hpp"
#include "runtime/core/Engine.hpp"
#include "runtime/platform/FolderLock.hpp"
#include "runtime/platform/FramePacer.hpp"
#include "runtime/platform/Window.hpp"

// One session of the game: sets up the engine from the options and runs its frames, in a window
// or headless, until the session is over. What the session records, replays, pictures and
// reports at the end is done by the session features beside it (SessionRecording,
// SessionReplay, SessionScreenshot, SessionBotScript, SessionSummary), which the frame loop
// calls at their moments.
class GameApp {
  public:
    // The exit code of a session that broke one of the rules InvariantCheck watches.
    static constexpr int kInvariantBroken = 3;
    // The exit code of a windowed session where no window can be shown.
    static constexpr int kNoWindow = 1;

    explicit GameApp(Options options);
    int Run();
    // The session so far, as --summary prints it at exit.
    nlohmann::ordered_json Summary() const;

  private:
    int RunSession();
    // Tells the game the application quits and prints the summary. False, having said why, when
    // the recording or the bot's script could not be written in full.
    bool EndSession();
    void SetUpEngine();
    std::string FirstScene() const;
    // Every frame is drawn: in a window, or headless with --draw-all, timed as a player's game.
    void UsePreparedCache() const;
    void DrawOnlyWhatIsReadyUnless(bool kept);
    bool DrawnForAPlayer() const { return !options_.headless || options_.drawAll; }
    bool LimitReachedAt(long frame, double seconds) const;
    // Passes on a quit signal, then tells whether the session is over.
    bool ShouldStop();
    // The frame --screenshot is of: --screenshot-at, or the last one of the run.
    bool IsScreenshotFrame(long frame, double seconds) const;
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

    Options options_;
    // Held for the whole session: no second game saves into the same folder meanwhile.
    std::optional<rt::FolderLock> dataLock_;
    std::unique_ptr<rt::Engine> engine_;
    std::optional<SessionReplay> replay_;
    SessionRecording recording_;
    SessionScreenshot screenshot_;
    SessionBotScript botScript_;
    SessionSummary summary_;
    long frames_ = 0;
    double simulatedSeconds_ = 0.0;
    std::unique_ptr<rt::Window> window_;
    rt::RealClock realClock_;
    // Every headless frame's length, and a window's with --fixed-step.
    rt::FixedStepClock fixedClock_{1.0f / 60.0f};
    // The window loop's frames come at most at 60 Hz, by the renderer's vertical sync if it
    // really waits, otherwise by waiting after each frame.
    rt::FramePacer pacer_{false};
    bool browserPaced_ = false;
#ifdef __EMSCRIPTEN__
    // The page's loop runs unpaced, frame after frame, once a fixed step or a replay has asked for it.
    bool browserUnpaced_ = false;
#endif
    int windowCode_ = 0;
    InvariantCheck invariants_;
    // The time of the input script's last event; 0 without a script.
    double scriptSeconds_ = 0.0;
};
