#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace rt {

// The application around the game: quitting, the quit request, going to the background and
// coming back, and the private data directory. Every way the platform reports these (a window, a
// signal, a script, the end of a session) goes through Quit and NotifyPause, so the game hears each
// the same way.
class Application {
  public:
    using QuitRequestHandler = bool (*)();

    // Asks to quit. Every quit-request handler is asked; if any refuses, the game goes on.
    static void Quit();
    static bool IsQuitting() { return quitting_; }
    static void AddQuitRequestHandler(QuitRequestHandler handler);
    static void RemoveQuitRequestHandler(QuitRequestHandler handler);

    // The application went to the background (true) or came back (false). Every active behaviour
    // hears OnApplicationPause once per change; a report of the state it is already in is dropped.
    static void NotifyPause(bool paused);
    static bool IsPaused() { return paused_; }

    // The platform's back control was used (Escape on a desktop, a phone's back button). The
    // active behaviour created last that takes it (Behaviour::OnBackPressed) acts on it, no other.
    static void NotifyBack();

    // Whether the game can close itself. A page in a browser cannot: its platform gives a way to
    // start the game again from the beginning instead (a reload of the page), and the game's quit
    // controls lead elsewhere there.
    using Restart = void (*)();
    static bool CanClose() { return restart_ == nullptr; }
    static void SetRestartInsteadOfClosing(Restart restart) { restart_ = restart; }
    // Starts the game again from the beginning where it cannot close; elsewhere asks to quit.
    static void StartAgain();

    // The notices as they come: each pause change, each request to quit (also one that a handler
    // refuses) and each use of the back control. What a recording of a session keeps; none to stop.
    enum class Notice { Background, Foreground, QuitRequest, Back };
    static void SetNoticeObserver(std::function<void(Notice)> observer) { observer_ = std::move(observer); }

    // Where the save file lives. Set at start-up from SDL's pref path or --data-dir.
    static const std::filesystem::path& PersistentDataPath() { return dataPath_; }
    static void SetPersistentDataPath(std::filesystem::path path) { dataPath_ = std::move(path); }

    static void Reset();

  private:
    static inline bool quitting_ = false;
    static inline bool paused_ = false;
    static inline std::function<void(Notice)> observer_;
    static inline std::vector<QuitRequestHandler> handlers_;
    static inline Restart restart_ = nullptr;
    static inline std::filesystem::path dataPath_ = ".";
};

}  // namespace rt
