/*
 * Checks the link between volume sliders and the mixer in both directions, in a small scene loaded
 * anew for each test. Moving a slider goes through its event to MasterVolume, which sets a mixer
 * parameter in decibels; activating a panel with UpdateVolumeSliders turns the decibels back into
 * slider positions.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "audio/MasterVolume.hpp"
#include "audio/UpdateVolumeSliders.hpp"
#include "runtime/audio/AudioMixer.hpp"
#include "runtime/harness/Harness.hpp"
#include "runtime/ui/Slider.hpp"

namespace {

// A settings panel: three sliders wired to MasterVolume, and a hidden panel that shows them again.
constexpr const char* kSettings = R"({"objects": [
    {"name": "Volume", "components": [{"type": "MasterVolume"}]},
    {"name": "Master", "components": [{"type": "Slider", "minValue": 0.0001, "value": 1,
        "onValueChanged": ["Volume:MasterVolume.SetVolumeMaster"]}]},
    {"name": "Effects", "components": [{"type": "Slider", "minValue": 0, "value": 1,
        "onValueChanged": ["Volume:MasterVolume.SetVolumeEffects"]}]},
    {"name": "Music", "components": [{"type": "Slider", "minValue": 0.0001, "value": 1,
        "onValueChanged": ["Volume:MasterVolume.SetVolumeMusic"]}]},
    {"name": "Panel", "active": false, "components": [{"type": "UpdateVolumeSliders",
        "masterSlider": "Master", "effectsSlider": "Effects", "musicSlider": "Music"}]},
    {"name": "PartPanel", "active": false, "components": [{"type": "UpdateVolumeSliders",
        "musicSlider": "Music"}]}]})";

class VolumeTest : public ::testing::Test {
  protected:
    VolumeTest() { h.LoadScene(kSettings); }

    float Parameter(const char* name) {
        // NaN is near no number, so a parameter that could not be read also fails the caller's
        // comparison.
        float decibels = NAN;
        EXPECT_TRUE(rt::AudioMixer::GetFloat(name, decibels));
        return decibels;
    }

    rt::Harness h;
};

TEST_F(VolumeTest, MovingASliderSetsItsMixerParameterInDecibels) {
    struct Case {
        const char* slider;
        float value;
        float decibels;
    };
    // The expected level is 20 * log10(value): 0.5 gives -6.0206 and 0.01 gives -40. Zero has no
    // logarithm and is expected at -80. The cases run in order on one scene, so the last one also
    // shows Effects coming back from zero.
    for (const Case& c :
         {Case{"Master", 0.5f, -6.0206f}, Case{"Effects", 0.1f, -20.0f}, Case{"Music", 0.01f, -40.0f},
          Case{"Master", 1.0f, 0.0f}, Case{"Effects", 0.0f, -80.0f}, Case{"Effects", 0.1f, -20.0f}}) {
        h.Get<rt::Slider>(c.slider).SetValue(c.value);
        EXPECT_NEAR(Parameter(c.slider), c.decibels, 1e-3f) << c.slider << " at " << c.value;
    }
    EXPECT_NEAR(Parameter("Effects"), -20.0f, 1e-3f) << "each slider drives its own parameter";
}

TEST_F(VolumeTest, ShowingThePanelPutsTheSlidersBackWhereTheMixerStands) {
    h.Get<rt::Slider>("Master").SetValue(0.5f);
    h.Get<rt::Slider>("Effects").SetValue(0.1f);
    h.Get<rt::Slider>("Music").SetValue(0.25f);
    // Moves the sliders without telling the mixer, so the two disagree and the values checked
    // below can only have come from the mixer.
    for (const char* name : {"Master", "Effects", "Music"})
        h.Get<rt::Slider>(name).SetValueWithoutNotify(1.0f);

    h.Get("Panel").SetActive(true);
    EXPECT_NEAR(h.Get<rt::Slider>("Master").Value(), 0.5f, 1e-6f);
    EXPECT_NEAR(h.Get<rt::Slider>("Effects").Value(), 0.1f, 1e-6f);
    EXPECT_NEAR(h.Get<rt::Slider>("Music").Value(), 0.25f, 1e-6f);
    EXPECT_NEAR(Parameter("Master"), -6.0206f, 1e-3f) << "the round trip leaves the mixer where it was";
}

TEST_F(VolumeTest, APanelWithOnlySomeSlidersSetsThoseAndLeavesTheOthers) {
    rt::AudioMixer::SetFloat("Master", -20.0f);
    rt::AudioMixer::SetFloat("Music", -40.0f);
    h.Get("PartPanel").SetActive(true);
    // -40 dB is 10^(-40 / 20) = 0.01. The master slider keeps the scene's 1 although the mixer
    // stands at -20 dB, as this panel has no reference to it.
    EXPECT_NEAR(h.Get<rt::Slider>("Music").Value(), 0.01f, 1e-6f);
    EXPECT_FLOAT_EQ(h.Get<rt::Slider>("Master").Value(), 1.0f);
}

}  // namespace
