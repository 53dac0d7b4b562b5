/*
 * Answers and changes two on/off settings through a static cache backed by a JSON file. Getters go
 * through Current, which reads the file at first use; setters end in Set, which changes the cache
 * and rewrites the whole file. A file that cannot be read leaves the defaults, and one that cannot
 * be written is logged while the cache keeps the new value.
 */
#include "progress/DeviceSettings.hpp"

#include <nlohmann/json.hpp>

#include <exception>

#include "common/ClassWideState.hpp"
#include "progress/WholeFile.hpp"
#include "runtime/core/Application.hpp"
#include "runtime/core/Log.hpp"
#include "runtime/platform/DeviceFeedback.hpp"

namespace {
[[maybe_unused]] const bool kResetRegistered = ClassWideState::Add(&DeviceSettings::Forget);
constexpr std::string_view kVibration = "vibration";
constexpr std::string_view kScreenShake = "screenShake";
}  // namespace

std::filesystem::path DeviceSettings::SettingsPath() {
    return rt::Application::PersistentDataPath() / FILENAME;
}

void DeviceSettings::Forget() {
    // Dropping the flag is enough, because the next Current replaces values_ as a whole.
    read_ = false;
}

DeviceSettings::Values& DeviceSettings::Current() {
    if (!read_) {
        values_ = Read();
        read_ = true;
    }
    return values_;
}

DeviceSettings::Values DeviceSettings::Read() {
    Values values;
    // Set before the file is looked at, so a saved screenShake overrides the system's wish and a
    // file without that member follows it.
    values.screenShake = !rt::DeviceFeedback::ReducedMotionAsked();
    const std::filesystem::path path = SettingsPath();
    const std::string file = path.string();
    try {
        if (!std::filesystem::exists(path)) return values;
        const nlohmann::json data = nlohmann::json::parse(WholeFile::Read(path));
        if (!data.is_object()) {
            rt::Log::Warning(file + ": not a JSON object; the default settings are used.");
            return values;
        }
        for (const auto& [name, member] :
             {std::pair{kVibration, &Values::vibration}, std::pair{kScreenShake, &Values::screenShake}}) {
            const auto found = data.find(std::string(name));
            if (found == data.end()) continue;
            // Each member is judged by itself: {"vibration":1,"screenShake":false} warns about
            // /vibration, which stays true, and still takes screenShake as false.
            if (found->is_boolean())
                values.*member = found->get<bool>();
            else
                rt::Log::Warning(file + ": /" + std::string(name) + " is " + found->type_name() +
                                 ", not true or false; the default is used.");
        }
    } catch (const std::exception& failure) {
        // A parse error arrives here before any member is taken, so the defaults are still whole.
        rt::Log::Warning(file + ": " + failure.what() + "; the default settings are used.");
    }
    return values;
}

void DeviceSettings::Write(const Values& values) {
    // The ordered type keeps the members in this order; plain json would sort them by name.
    const nlohmann::ordered_json data = {{std::string(kVibration), values.vibration},
                                         {std::string(kScreenShake), values.screenShake}};
    try {
        WholeFile::WriteAtomically(SettingsPath(), data.dump());
    } catch (const std::exception& failure) {
        rt::Log::Error(std::string("The settings were not saved: ") + failure.what());
    }
}

bool DeviceSettings::Vibration() {
    return Current().vibration;
}

void DeviceSettings::SetVibration(bool on) {
    Set(kVibration, on);
}

bool DeviceSettings::ScreenShake() {
    return Current().screenShake;
}

void DeviceSettings::SetScreenShake(bool on) {
    Set(kScreenShake, on);
}

bool DeviceSettings::Known(std::string_view name) {
    return name == kVibration || name == kScreenShake;
}

bool DeviceSettings::Get(std::string_view name) {
    if (name == kVibration) return Vibration();
    if (name == kScreenShake) return ScreenShake();
    return false;
}

void DeviceSettings::Set(std::string_view name, bool on) {
    // Without this check the choice below would take an unknown name for the screen shake.
    if (!Known(name)) return;
    // Going through Current loads the other setting first, so that rewriting the file does not
    // reset it.
    Values& values = Current();
    (name == kVibration ? values.vibration : values.screenShake) = on;
    Write(values);
}
