/*
 * Loads the run scene with different upgrade counts, writes fuel or raises the jelly event, and
 * reads the bar's three sliders and their fill images. The upgrade count and the start fuel are
 * static, so a test sets them before Load builds the bar that depends on them.
 */
#include <gtest/gtest.h>

#include "RunSceneFixture.hpp"
#include "run/FuelBar.hpp"
#include "runtime/ui/Image.hpp"
#include "runtime/ui/Slider.hpp"

namespace {

constexpr rt::Color kJelly = rt::Color::FromBytes(124, 2, 180, 255);
const char* const kSliders[] = {"Canvas/Hud/FuelBar/Base", "Canvas/Hud/FuelBar/Up1",
                                "Canvas/Hud/FuelBar/Up2"};

class FuelBarTest : public RunTest {
  protected:
    FuelBar& Bar() { return h.Get<FuelBar>("Canvas/Hud/FuelBar"); }
    rt::Slider& SliderAt(int i) { return h.Get<rt::Slider>(kSliders[i]); }
    rt::Image& FillAt(int i) { return h.Get<rt::Image>(std::string(kSliders[i]) + "/Fill"); }
};

TEST_F(FuelBarTest, ShowsOneSegmentPerTankLevel) {
    // Upgrades come on top of the base tank: 0 shows one segment, 2 shows all three.
    for (int upgrades : {0, 1, 2}) {
        FuelBar::CurrentNumFuelUpgrades = upgrades;
        Load();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(h.Get(kSliders[i]).ActiveSelf(), i <= upgrades) << upgrades << " " << i;
    }
}

// The count comes from the save file: a count beyond the bar's segments shows them all, a count
// below zero the base tank, and filling them reaches no segment the bar does not have.
TEST_F(FuelBarTest, ACountBeyondTheSegmentsShowsThoseThereAre) {
    struct Case {
        int upgrades;
        int shown;
    };
    for (const Case c : {Case{3, 3}, Case{6, 3}, Case{1000000, 3}, Case{-1, 1}}) {
        FuelBar::CurrentNumFuelUpgrades = c.upgrades;
        Load();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(h.Get(kSliders[i]).ActiveSelf(), i < c.shown) << c.upgrades << " " << i;
        // 130 is more than the base segment holds, so its slider must stop at 100 whatever the
        // count was.
        Bar().SetFuel(130.0f);
        EXPECT_FLOAT_EQ(SliderAt(0).Value(), 100.0f) << c.upgrades;
    }
}

TEST_F(FuelBarTest, EachShownSegmentFillsUpToItsOwnMaximum) {
    FuelBar::CurrentNumFuelUpgrades = 1;
    GameManager::StartFuel = 120.0f;
    Load();
    Bar().SetFuel(110.0f);
    // Both sliders receive the whole amount, not a share of it: 110 is cut to 100 on the base
    // segment, while the next one reads 110 rather than the remaining 10.
    EXPECT_FLOAT_EQ(SliderAt(0).Value(), 100.0f);
    EXPECT_FLOAT_EQ(SliderAt(1).Value(), 110.0f);
    Bar().SetFuel(0.0f);
    EXPECT_FLOAT_EQ(SliderAt(0).Value(), 0.0f);
}

TEST_F(FuelBarTest, JellyColourReachesHiddenSegmentsToo) {
    // With the default count some segments may be inactive, so the loop checks the fills by index
    // and not by what is shown.
    Load();
    Manager().JellyOnRocketEvent.Raise(true);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(FillAt(i).GetColor(), kJelly) << i;
    Manager().JellyOnRocketEvent.Raise(false);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(FillAt(i).GetColor(), rt::Color::White()) << i;
}

}  // namespace
