#pragma once

#include <cstddef>

namespace rt {

// Memory for routine frames. A routine starts for every spawn, wait and animation and its frame
// is freed when it ends: freed frames are kept by size and handed out again, so that routines
// started frame after frame allocate nothing once a frame of each size has been made. Routines
// run on the game's thread only.
class RoutineFrames {
  public:
    static void* Allocate(std::size_t size);
    static void Free(void* frame, std::size_t size);
};

}  // namespace rt
