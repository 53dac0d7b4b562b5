#pragma once

struct _SDL_Haptic;

namespace rt {

// What the device offers beyond the picture and the sound: a vibration (in a browser the page's
// vibration call, natively SDL's first haptic device that can rumble, where there is one; otherwise
// none, and a vibration asked for is only counted), and the system's wish for less motion on screen
// (a browser's reduced-motion preference; natively none is known).
class DeviceFeedback {
  public:
    // Natively opens the haptic device, if any; a window's session does, a headless one does not.
    static void Open();
    static void Close();

    static void Vibrate(int milliseconds);
    static bool ReducedMotionAsked();

    // The vibrations asked for since the start, and the length of the last one.
    static int VibrationsAsked() { return vibrations_; }
    static int LastVibrationMs() { return lastMs_; }
    static void Reset();

  private:
    static inline _SDL_Haptic* haptic_ = nullptr;
    static inline int vibrations_ = 0;
    static inline int lastMs_ = 0;
};

}  // namespace rt
