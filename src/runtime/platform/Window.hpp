#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "runtime/render/SdlHandles.hpp"

namespace rt {

// The game's window: portrait 9:16, resizable (the game view is letterboxed inside it), F11
// toggles full screen. It turns window events into the application's notices: Escape (a phone's
// back button) is the back control; closing asks to quit; losing focus, being minimised or hidden, or (on
// phones) going to the background pauses, and coming back from all of them resumes. In a browser the page
// being hidden pauses and the page being closed or reloaded quits.
class Window {
  public:
    enum class Where {
        // Only on a display: a video driver that draws off screen is no place for a window.
        OnlyWhereShown,
        // Also on SDL's off-screen driver: everything but the showing, for tests.
        EvenWhereNothingShows,
    };
    // Starts the video and opens the window; nullptr and the reason when it cannot be opened, or
    // cannot be shown anywhere.
    static std::unique_ptr<Window> Open(std::string& error, Where where = Where::OnlyWhereShown);
    // The window's icon: the game's logo (the desktop entry's icon), drawn by the sprites' own
    // rasteriser at a size that window lists and task bars scale down from; nullptr and the
    // reason when it cannot be drawn.
    static SurfacePtr Icon(std::string& error);
    static constexpr int kIconPixels = 128;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* Sdl() const { return window_; }
    // Handles every event waiting: window events here, pointer events go to the input system.
    void PumpEvents();
    // From now on the player's pointer and the focus reach the game no more (a replay plays what
    // was recorded); closing and resizing still do.
    void IgnorePlayerInput() { passesInput_ = false; }

  private:
    void ToggleFullscreen();
    // The screen takes the window's size in pixels, and how many of them make a point.
    void FollowSize();
    explicit Window(SDL_Window* window);
    void Handle(const SDL_Event& e);
    void HandleWindowEvent(const SDL_WindowEvent& e);
    void HandleKey(const SDL_Keysym& key);
    void ReportPause();
#ifdef __EMSCRIPTEN__
    static int HandleAtOnce(void* window, SDL_Event* e);
#endif

    SDL_Window* window_;
    bool focused_ = true;
    bool minimised_ = false;
    bool inBackground_ = false;
    bool passesInput_ = true;
    bool hidden_ = false;
};

}  // namespace rt
