#pragma once

#include <SDL.h>

#include <memory>
#include <string>

namespace rt {

// The game's window: portrait 9:16, resizable (the game view is letterboxed inside it), F11
// toggles full screen. It turns window events into the application's notices: closing asks to
// quit; losing focus or being minimised pauses, coming back resumes.
class Window {
  public:
    // nullptr and the reason when there is no display to open it on.
    static std::unique_ptr<Window> Open(std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* Sdl() const { return window_; }
    // Handles every event waiting: window events here, pointer events go to the input system.
    void PumpEvents();
    void ToggleFullscreen();

  private:
    explicit Window(SDL_Window* window);
    void Handle(const SDL_Event& e);
    void HandleWindowEvent(const SDL_WindowEvent& e);
    void SetPaused(bool paused);

    SDL_Window* window_;
    bool paused_ = false;
};

}  // namespace rt
