/*
 * Checks how the run gets harder with distance. Starting values are recorded once, before the
 * first frame, and each raise changes fuel use, spawn interval, distance per second, fall speeds
 * and background speed by a share of those values. Most of the tests set the section length to 0
 * and call RaiseSpeed directly, while the others let distance steps trigger it or hold it back. A
 * listener on the manager's event counts the raises.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunSceneFixture.hpp"
#include "run/BGManager.hpp"

namespace {

// Remembers every percentage the ramp hands to the hazards' tempo.
struct TempoListener : rt::Behaviour {
    std::vector<float> raises;
    void Raised(float percentage) { raises.push_back(percentage); }
};

// The run scene with one background layer, its speed and the spawner's ranges set as a run
// starts with them.
class RampTest : public RunTest {
  protected:
    void LoadRun(const std::string& managerFields = "") {
        Load(R"(, "bgManagers": ["Layer"])" + managerFields, R"(,
  {"name": "Tiles"},
  {"name": "Layer", "components": [{"type": "BGManager", "containerObject": "Tiles", "bgObject": "bg_tile",
     "bgSprites": ["bg_far_1", "bg_far_2"], "speed": 0.1}]})");
        listener = &h.engine().CreateObject("Listener").AddComponent<TempoListener>();
        Manager().TimeTillBottomRaiseEvent.Add(listener, &TempoListener::Raised);
        // These must be in place before the frame below, since later raises are measured against
        // what is recorded there.
        Interval() = {1.0f, 2.0f};
        Velocity() = {3.0f, 5.0f};
        h.Frame();  // the starting values are recorded before the run's first frame
    }
    std::vector<float>& Interval() { return TheSpawner().InvokeTimeRange(); }
    std::vector<float>& Velocity() { return TheSpawner().VelocityRange(); }
    float LayerSpeed() { return h.Get<BGManager>("Layer").Speed(); }
    // With sections of length 0 every call is a raise.
    void Raise(int times) {
        for (int i = 0; i < times; ++i)
            Manager().RaiseSpeed();
    }

    TempoListener* listener = nullptr;
};

TEST_F(RampTest, TheStartingValuesAreRecordedInOrder) {
    LoadRun();
    // Keys and values are parallel lists, so a new entry in the middle shifts both expectations.
    // The layer's key carries its index, here 0.
    EXPECT_EQ(Manager().InitialSpeedValues().Keys(),
              (std::vector<std::string>{"speedBG0", "fuelConsuptionTime", "spawnRateLowerBound",
                                        "spawnRateUpperBound", "distancePerSecond", "lowerVelocityRange",
                                        "upperVelocityRange"}));
    EXPECT_EQ(Manager().InitialSpeedValues().Values(),
              (std::vector<float>{0.1f, 1.0f, 1.0f, 2.0f, 5.0f, 3.0f, 5.0f}));
}

TEST_F(RampTest, TheFirstRaiseComesAtDistanceTenThenEverySecondStep) {
    LoadRun();
    BeginRun();
    // Distance steps come a second apart: 5, 10 (raise), 15.25, 20.5 (raise), 26, 31.5 (raise).
    const std::vector<size_t> raisesAfterStep{0, 1, 1, 2, 2, 3};
    // Half a second of offset puts each check midway between two distance steps.
    h.Seconds(0.5f);
    for (size_t step = 0; step < raisesAfterStep.size(); ++step) {
        h.Seconds(1.0f);
        EXPECT_EQ(listener->raises.size(), raisesAfterStep[step]) << "after step " << step + 1;
    }
    EXPECT_FLOAT_EQ(Manager().Distance(), 31.5f);
    // The index starts at 1 and grows by one per raise. The next section begins at index times 10,
    // so after three raises it waits for distance 40.
    EXPECT_FLOAT_EQ(Manager().RaiseIndex(), 4.0f);
    EXPECT_EQ(listener->raises, (std::vector<float>{5.0f, 5.0f, 5.0f})) << "the percentage, once per raise";
}

TEST_F(RampTest, TheFuelIntervalStopsJustBelowItsLimit) {
    LoadRun(R"(, "sectionLength": 0)");
    for (int raise = 1; raise <= 10; ++raise) {
        Raise(1);
        EXPECT_NEAR(Manager().FuelConsuptionTime(), 1.0f - 0.05f * static_cast<float>(raise), 1e-6f);
    }
    // Ten subtractions of 0.05 in float end a hair under 0.5. The limit is tested before a raise
    // and not applied as a clamp, so this exact value stays through the next five raises.
    EXPECT_EQ(Manager().FuelConsuptionTime(), 0.49999988f) << "one step below the limit 0.5";
    Raise(5);
    EXPECT_EQ(Manager().FuelConsuptionTime(), 0.49999988f);
}

TEST_F(RampTest, TheSpawnIntervalsLowerBoundReachesZeroBeforeTheUpperFalls) {
    LoadRun(R"(, "sectionLength": 0)");
    // Each raise takes 5 percent of the starting 1.0, so 19 raises leave 0.05 and the 20th reaches
    // 0.
    Raise(19);
    EXPECT_GT(Interval()[0], 0.0f);
    EXPECT_NEAR(Interval()[0], 0.05f, 1e-6f);
    Raise(1);
    EXPECT_EQ(Interval()[0], 0.0f) << "at the 20th raise";
    EXPECT_EQ(Interval()[1], 2.0f) << "untouched so far";
    Raise(1);
    EXPECT_NEAR(Interval()[1], 1.9f, 1e-6f);
    // The upper bound loses 0.1 per raise, 5 percent of its starting 2.0. With the raise above
    // that makes 17 steps, from 2.0 down to 0.3.
    Raise(16);
    EXPECT_NEAR(Interval()[1], 0.3f, 1e-6f);
    Raise(5);
    EXPECT_FLOAT_EQ(Interval()[1], 0.3f) << "held at lowestSpawnInterval";
    EXPECT_EQ(Interval()[0], 0.0f);
}

TEST_F(RampTest, AnIntervalStartingAtZeroLowersOnlyItsUpperBound) {
    // LoadRun is not used because it would set the interval to 1 and 2 and record it before the
    // test could change it.
    Load(R"(, "sectionLength": 0)");
    Interval() = {0.0f, 2.0f};
    h.Frame();
    Manager().RaiseSpeed();
    EXPECT_EQ(Interval()[0], 0.0f);
    EXPECT_NEAR(Interval()[1], 1.9f, 1e-6f);
}

TEST_F(RampTest, LayersGainTenTimesAndFallSpeedsTwiceThePercentage) {
    LoadRun(R"(, "sectionLength": 0)");
    // With a percentage of 5 the layer gains 50 percent of 0.1, the fall speeds 10 percent of 3
    // and 5, and the distance per second 5 percent of 5.
    Raise(1);
    EXPECT_NEAR(LayerSpeed(), 0.15f, 1e-6f);
    EXPECT_NEAR(Velocity()[0], 3.3f, 1e-5f);
    EXPECT_NEAR(Velocity()[1], 5.5f, 1e-5f);
    EXPECT_NEAR(Manager().MPerSec(), 5.25f, 1e-6f);
    // Ten raises add 10 x 0.05 to the layer's 0.1 and give 0.6. Compounding by half each time
    // would give more than 5.
    Raise(9);
    EXPECT_NEAR(LayerSpeed(), 0.6f, 1e-5f) << "a share of the starting value, not of the current one";
    EXPECT_NEAR(Velocity()[1], 10.0f, 1e-4f);
    EXPECT_NEAR(Manager().MPerSec(), 7.5f, 1e-5f);
}

TEST_F(RampTest, NoRaiseBeforeTheNextSection) {
    LoadRun();
    Manager().RaiseSpeed();  // distance 0 against the first section at 10
    EXPECT_TRUE(listener->raises.empty());
    EXPECT_FLOAT_EQ(Manager().FuelConsuptionTime(), 1.0f);
    EXPECT_FLOAT_EQ(Manager().RaiseIndex(), 1.0f);
}

}  // namespace
