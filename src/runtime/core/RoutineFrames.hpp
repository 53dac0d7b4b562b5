#pragma once

#include <cstddef>

namespace rt {

// Memory for routine frames and the behaviours' records of their routines. A routine starts for
// every spawn, wait and animation and its frame is freed when it ends: freed frames are kept by
// size and handed out again, and new ones are cut from a block set aside with the program, so
// that starting a routine allocates nothing, even the first of its size, until that block is used
// up. Routines run on the game's thread only.
class RoutineFrames {
  public:
    static void* Allocate(std::size_t size);
    static void Free(void* frame, std::size_t size);
};

}  // namespace rt
