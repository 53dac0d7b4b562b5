/*
 * Plays short vibrations and reports the reduced-motion wish, through the page's JavaScript in a
 * browser and SDL's haptic subsystem elsewhere. Natively, Vibrate makes a device rumble only
 * between Open and Close, which share one static handle; without it the request is still counted.
 */
#include "runtime/platform/DeviceFeedback.hpp"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>

namespace rt {

namespace {
// A vibration longer than this is a fault, not feedback.
constexpr int kLongestVibrationMs = 1000;
#ifndef __EMSCRIPTEN__
// The rumble's strength, of 1 (the browser's vibration has none).
constexpr float kStrength = 0.75f;
#endif

#ifdef __EMSCRIPTEN__
EM_JS(void, VibratePage, (int milliseconds), {
    if (navigator.vibrate) navigator.vibrate(milliseconds);
});
EM_JS(int, PageAsksForReducedMotion, (),
      { return window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0; });
#endif
}  // namespace

void DeviceFeedback::Open() {
#ifndef __EMSCRIPTEN__
    // Once a device is held, a second Open returns before SDL_InitSubSystem, which counts its
    // calls; so the single quit in Close balances the single start here.
    if (haptic_ || SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
    for (int i = 0; i < SDL_NumHaptics() && !haptic_; ++i) {
        SDL_Haptic* device = SDL_HapticOpen(i);
        if (device && SDL_HapticRumbleSupported(device) == SDL_TRUE && SDL_HapticRumbleInit(device) == 0)
            haptic_ = device;
        else if (device)
            SDL_HapticClose(device);
    }
    if (!haptic_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
#endif
}

void DeviceFeedback::Close() {
    if (!haptic_) return;
    SDL_HapticClose(haptic_);
    haptic_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void DeviceFeedback::Vibrate(int milliseconds) {
    // A request for 5000 ms becomes 1000; zero or a negative length becomes 0 and returns before
    // it is counted.
    const int length = std::clamp(milliseconds, 0, kLongestVibrationMs);
    if (length == 0) return;
    ++vibrations_;
    lastMs_ = length;
#ifdef __EMSCRIPTEN__
    VibratePage(length);
#else
    if (haptic_) SDL_HapticRumblePlay(haptic_, kStrength, static_cast<Uint32>(length));
#endif
}

bool DeviceFeedback::ReducedMotionAsked() {
#ifdef __EMSCRIPTEN__
    return PageAsksForReducedMotion() != 0;
#else
    return false;
#endif
}

void DeviceFeedback::Reset() {
    vibrations_ = 0;
    lastMs_ = 0;
}

}  // namespace rt
