/*
 * Measures a frame as the steady-clock time since the previous call, or since construction.
 */
#include "runtime/core/Clock.hpp"

namespace rt {

float RealClock::NextFrameSeconds() {
    const auto now = std::chrono::steady_clock::now();
    const float seconds = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    return seconds;
}

}  // namespace rt
