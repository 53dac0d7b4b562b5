/*
 * Checks that the vibration and screen shake settings outlast a relaunch, stay out of the save,
 * cope with damaged files and follow the switches of the settings panel. Tests change a setting
 * through DeviceSettings or the panel, or put a text in the settings file, then compare the
 * values, the file and the log. DeviceSettings is static, so a file written behind its back counts
 * only after Forget.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "progress/DeviceSettings.hpp"
#include "progress/ProgressFixture.hpp"
#include "progress/SaveLoadService.hpp"
#include "progress/WholeFile.hpp"
#include "runtime/ui/Button.hpp"
#include "runtime/ui/RectTransform.hpp"
#include "runtime/ui/Text.hpp"

namespace {

class DeviceSettingsTest : public ProgressFixture {
  protected:
    void WriteSettings(const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the whole text is
        // in the file before Forget runs.
        std::ofstream(DeviceSettings::SettingsPath(), std::ios::binary) << text;
        DeviceSettings::Forget();
    }
    std::string ReadSettings() { return WholeFile::Read(DeviceSettings::SettingsPath()); }
    // A warning that names the settings file and holds `text`.
    bool Warned(const std::string& text) {
        for (const rt::LogLine& line : log.Lines())
            if (line.level == rt::LogLevel::Warning &&
                line.text.find(DeviceSettings::FILENAME) != std::string::npos &&
                line.text.find(text) != std::string::npos)
                return true;
        return false;
    }
};

// The settings live in their own file beside the save, written as each one changes and read back
// by the next launch; the save file is the same as without them.
TEST_F(DeviceSettingsTest, EachChangeIsWrittenBesideTheSaveWhichStaysAsItWas) {
    Launch();
    EXPECT_TRUE(DeviceSettings::Vibration());
    EXPECT_TRUE(DeviceSettings::ScreenShake());
    EXPECT_FALSE(std::filesystem::exists(DeviceSettings::SettingsPath())) << "nothing is written unasked";

    DeviceSettings::SetVibration(false);
    // Compared as exact text: changing one setting writes both, so the untouched screenShake
    // appears with its default, true.
    EXPECT_EQ(ReadSettings(), R"({"vibration":false,"screenShake":true})");
    DeviceSettings::SetScreenShake(false);
    EXPECT_EQ(ReadSettings(), R"({"vibration":false,"screenShake":false})");
    EXPECT_EQ(DeviceSettings::SettingsPath().parent_path(), SaveFile().parent_path());

    // Saved while both settings differ from their defaults, so a setting leaking into the save
    // would show as a difference from kNewGameSave.
    SaveLoadService::SaveGame();
    EXPECT_EQ(ReadSave(), kNewGameSave);

    Launch();
    EXPECT_FALSE(DeviceSettings::Vibration());
    EXPECT_FALSE(DeviceSettings::ScreenShake());
}

// A damaged file names itself and what is wrong; the values it does hold are kept.
TEST_F(DeviceSettingsTest, ADamagedFileIsReportedAndTheDefaultsStandForWhatItLacks) {
    // `text` is the file's content, `reported` a part of the expected warning, or null where none
    // may appear. The two flags are the values expected after reading.
    struct Case {
        const char* text;
        const char* reported;
        bool vibration, screenShake;
    };
    // Each key is judged by itself: with vibration 3 and screenShake false, the number falls back
    // to true while false is kept. An unknown key such as brightness brings no warning.
    const std::vector<Case> cases{
        {"{vibration", "parse error", true, true},
        {"[true, false]", "not a JSON object", true, true},
        {R"({"vibration": 3, "screenShake": false})", "/vibration is number", true, false},
        {R"({"vibration": false, "screenShake": null})", "/screenShake is null", false, true},
        {R"({"vibration": false, "brightness": 0.5})", nullptr, false, true},
    };
    Launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Cleared for each case, or a warning from an earlier one would fail the last case, which
        // expects none.
        log.Clear();
        WriteSettings(c.text);
        EXPECT_EQ(DeviceSettings::Vibration(), c.vibration);
        EXPECT_EQ(DeviceSettings::ScreenShake(), c.screenShake);
        EXPECT_EQ(Warned(c.reported ? c.reported : ""), c.reported != nullptr);
    }
}

// The settings panel's switches show each setting and flip it.
TEST_F(DeviceSettingsTest, TheSettingsPanelsSwitchesShowAndFlipTheirSettings) {
    Launch();
    // With one setting on and one off, a switch that showed a fixed state or the other row's
    // setting would be caught.
    DeviceSettings::SetScreenShake(false);
    LaunchScene("Startscreen");
    Game().Get<rt::Button>("UI/Main/Settings").onClick.Invoke();
    const auto state = [&](const std::string& row) {
        return Game().Get<rt::Text>("UI/Settings/" + row + "/State").GetText();
    };
    const auto knobAt = [&](const std::string& row) {
        // The knob's anchor gives the side it sits on: 1 is the on end, 0 the off end.
        return Game().Get<rt::RectTransform>("UI/Settings/" + row + "/Switch/Knob").anchorMin.x;
    };
    EXPECT_EQ(state("VibrationRow"), "ON");
    EXPECT_EQ(knobAt("VibrationRow"), 1.0f);
    EXPECT_TRUE(Game().Get("UI/Settings/VibrationRow/Switch/Fill").ActiveSelf());
    EXPECT_EQ(state("ShakeRow"), "OFF");
    EXPECT_EQ(knobAt("ShakeRow"), 0.0f);
    EXPECT_FALSE(Game().Get("UI/Settings/ShakeRow/Switch/Fill").ActiveSelf());

    // Invoke runs the click handlers directly and no frame follows, so the value, the row's text
    // and the file must all have changed by the time the handler returns.
    Game().Get<rt::Button>("UI/Settings/VibrationRow/Switch").onClick.Invoke();
    Game().Get<rt::Button>("UI/Settings/ShakeRow/Switch").onClick.Invoke();
    EXPECT_FALSE(DeviceSettings::Vibration());
    EXPECT_TRUE(DeviceSettings::ScreenShake());
    EXPECT_EQ(state("VibrationRow"), "OFF");
    EXPECT_EQ(knobAt("VibrationRow"), 0.0f);
    EXPECT_EQ(state("ShakeRow"), "ON");
    EXPECT_EQ(ReadSettings(), R"({"vibration":false,"screenShake":true})");
}

}  // namespace
