#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The device's settings as they stand.
struct DeviceSettingValues {
    bool vibration = true;
    bool screenShake = true;
};

// How this device plays the game, apart from the progress: whether hits vibrate and whether the
// picture shakes. Kept in a small file of its own beside the save ("skorrwind.settings", one JSON
// object {"vibration":true,"screenShake":true}), so that the save file stays as it is. Read once, at
// the first question; a missing file gives the defaults (the screen shake off where the system asks
// for reduced motion), a damaged one is reported with its name and the member at fault and the
// defaults stand for what it lacks. Each change is written at once.
class DeviceSettings {
  public:
    static constexpr const char* FILENAME = "skorrwind.settings";

    static bool Vibration();
    static void SetVibration(bool on);
    static bool ScreenShake();
    static void SetScreenShake(bool on);

    // A setting by the name it has in the file; false for another name.
    static bool Get(std::string_view name);
    static void Set(std::string_view name, bool on);
    static bool Known(std::string_view name);

    static std::filesystem::path SettingsPath();
    // Forgets what was read, so that the next question reads the file again (a new data directory).
    static void Forget();

  private:
    using Values = DeviceSettingValues;
    static Values& Current();
    static Values Read();
    static void Write(const Values& values);

    static inline bool read_ = false;
    static inline Values values_;
};
