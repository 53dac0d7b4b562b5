#pragma once

#include <SDL.h>

#include <vector>

namespace rt {

// Shows a frame drawn in software on the page's canvas (the browser build). SDL would turn the
// frame into the window's pixel order in one pass, copy it into a canvas picture a byte at a time
// in JavaScript and only then hand it over; here the ARGB words become the canvas's RGBA bytes in
// one pass and the canvas takes them straight from the game's memory.
class CanvasPresenter {
  public:
    // Whether `frame` (ARGB8888, the canvas's size) was shown; false where the canvas has no 2D
    // context to take it, and SDL must show it.
    bool Show(const SDL_Surface& frame);

  private:
    std::vector<Uint32> rgba_;  // kept between frames: showing one allocates nothing
};

}  // namespace rt
