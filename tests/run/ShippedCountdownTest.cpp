#include <gtest/gtest.h>

#include "ShippedRunScene.hpp"
#include "common/ClassWideState.hpp"

namespace {

using ShippedCountdownTest = ShippedRunSceneTest;

// The spawner comes before the countdown in the shipped scene, and its routine starts first: on
// every seed, the countdown must still hold back every spawn, and nothing may reach the rocket.
TEST_F(ShippedCountdownTest, NothingSpawnsAndNoFuelIsLostBeforeTheRunStarts) {
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        ClassWideState::ResetAll();
        LoadShippedRun(seed);
        h.Seconds(kCountdownSeconds);
        EXPECT_FALSE(RunSpawner().Spawn());
        EXPECT_EQ(RunSpawner().CurrentAmountNormalObjects(), 0);
        EXPECT_EQ(RunSpawner().CurrentAmountOpponents(), 0);
        EXPECT_FLOAT_EQ(Run().CurrentFuel(), GameManager::StartFuel);
    }
}

}  // namespace
