#pragma once

#include "run/RopeRows.hpp"

// The rope's relaxation (RopeWavefront) eight pairs at a time, in AVX2's vector lanes. The file is
// compiled for AVX2 on x86-64 alone and called only where the processor has it, so the game still
// runs on any x86-64; elsewhere it is not available.
class RopeLanesAvx2 {
  public:
    static constexpr int kCount = 8;

    // Whether this processor and build can use it.
    static bool Available();
    static void Relax(RopeRows rows, float anchorX, float anchorY, float restLength, float share, int passes);
};
